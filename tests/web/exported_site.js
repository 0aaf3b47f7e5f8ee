// Drives an exported site in headless Chromium: the index lists the 114
// chapters, chapter 1 shows its title and verses (read back from a
// screenshot by tesseract), the index's search form finds a word through
// qsearch.cgi and its result links lead to the chapter; forms that name
// folders outside the web root are refused. Given the exact Uthmani text, its
// UTF-8 pages in data/ar: the browser reads them as UTF-8, shows every verse
// of chapter 1 as the file writes it, right to left, and the search finds a
// word typed without marks in a UTF-8 answer. Prints each failed check.
const { chromium } = require('playwright-core');
const { execFileSync } = require('child_process');
const fs = require('fs');

const [base, out, exactText] = process.argv.slice(2);
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}
function ocr(png) {
  return execFileSync('tesseract', [png, '-', '-l', 'eng'], { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
}

// The line of a verse in the exact text ("... [1.1]").
function exactVerse(label) {
  const lines = fs.readFileSync(exactText, 'utf8').split('\r\n');
  return lines.find(l => l.endsWith(` ${label}`));
}

async function checkUtf8Pages(page) {
  const response = await page.goto(`${base}/data/ar/sura1.html`);
  check(response.ok(), 'the UTF-8 chapter 1 page is served');
  check(await page.evaluate(() => document.characterSet) === 'UTF-8', 'the browser reads the page as UTF-8');
  const shown = await page.innerText('body');
  for (let v = 1; v <= 7; v++) {
    const verse = exactVerse(`[1.${v}]`);
    check(verse && shown.includes(verse), `verse 1:${v} shows exactly as the file writes it`);
  }
  const direction = await page.$eval('td[dir]', td => getComputedStyle(td).direction);
  check(direction === 'rtl', 'the verses run right to left');
  await page.screenshot({ path: `${out}/sura1-arabic.png` });

  await page.goto(`${base}/data/ar/qindex.html`);
  check(await page.evaluate(() => document.characterSet) === 'UTF-8', 'the UTF-8 index too');
  await page.fill('input[name="search"]', '\u0627\u0644\u0631\u062d\u0645\u0646');   // al-rahman without marks
  const [answer] = await Promise.all([page.waitForNavigation({ url: /qsearch\.cgi/ }), page.click('input[type="submit"]')]);
  check(/charset=utf-8/i.test(answer.headers()['content-type'] || ''), 'the search answers in UTF-8');
  const found = await page.innerText('body');
  check(found.includes('Chapter: 1'), 'chapter 1 among the hits');
  for (const label of ['[1.1]', '[1.3]', '[2.163]'])
    check(found.includes(exactVerse(label)), `the hit ${label} quoted exactly`);
  await page.screenshot({ path: `${out}/search-arabic.png` });
}

(async () => {
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  const page = await browser.newPage({ viewport: { width: 1000, height: 900 } });

  await page.goto(`${base}/data/en/qindex.html`);
  const links = await page.$$eval('a[href^="sura"]', as => as.map(a => a.getAttribute('href')));
  check(links.length === 114, `the index lists 114 chapter links (found ${links.length})`);
  check(links[0] === 'sura1.html' && links[113] === 'sura114.html', 'from sura1.html to sura114.html');
  await page.screenshot({ path: `${out}/index.png` });

  await page.click('a[href="sura1.html"]');
  await page.waitForURL(/sura1\.html$/);
  await page.screenshot({ path: `${out}/sura1.png` });
  const seen = ocr(`${out}/sura1.png`);
  fs.writeFileSync(`${out}/sura1.ocr.txt`, seen);
  const words = ['Al-Fatihah', 'In the name of Allah', 'Merciful', 'Lord of the worlds'];
  for (const w of words) check(seen.includes(w), `chapter 1's screenshot shows "${w}"`);

  // The search form of the index page, as a visitor uses it.
  await page.goto(`${base}/data/en/qindex.html`);
  await page.fill('input[name="search"]', 'Merciful');
  await Promise.all([page.waitForURL(/qsearch\.cgi/), page.click('input[type="submit"]')]);
  const result = await page.content();
  check(result.includes('Searching for: "Merciful"'), 'the result page names the word');
  check(result.includes('Chapter: 1<'), 'chapter 1 among the hits');
  const hits = (result.match(/case: - /g) || []).length;
  check(hits > 100, `many verses hold "merciful" (found ${hits})`);
  const quoted = await page.innerText('body');
  check(quoted.includes('his Lord \u2039some\u203a words'), 'quoted verses keep their \u2039 \u203a marks');
  await page.screenshot({ path: `${out}/search.png` });
  await page.click('text=Chapter: 1');
  await page.waitForURL(/data\/en\/sura1\.html$/);
  check(true, 'a hit link opens the chapter page');

  // Forms made up by hand: nothing outside the web root is read, and the
  // word comes back without markup.
  const post = async body => (await page.request.post(`${base}/cgi-bin/qsearch.cgi`, {
    headers: { 'Content-Type': 'application/x-www-form-urlencoded' }, data: body })).text();
  for (const dir of ['..%2F..%2Fetc', '%2Fetc', 'data%2F..%2F..', 'C%3A%5Cdata']) {
    const text = await post(`search=root&dir=${dir}&strType=sura&nfiles=115`);
    check(text.includes('Can not search') && !text.includes('Chapter:'), `dir=${decodeURIComponent(dir)} refused`);
  }
  const echoed = await post('search=%3Cscript%3Ealert(1)%3C%2Fscript%3E&dir=data%2Fen&strType=sura&nfiles=115');
  check(!echoed.includes('<script>'), 'the searched word is echoed without markup');

  if (exactText) await checkUtf8Pages(page);

  await browser.close();
  console.log(`${failures} failed checks`);
  process.exit(failures ? 1 : 0);
})().catch(e => { console.log(`FAILED: ${e.message}`); process.exit(2); });
