#!/bin/sh
# Puts a site written by the reader's HTML export behind a real web server
# with CGI (lighttpd, the search script run by Perl from cgi-bin/) and drives
# it in Debian's Chromium: the index, chapter 1, a search through the form.
# Usage: check-exported-site.sh SITE_ROOT QSEARCH_CGI OUTPUT_DIR [EXACT_TEXT]
# The pages are expected in SITE_ROOT/data/en; with EXACT_TEXT (the expanded
# Uthmani text, uthmtext.txt) also UTF-8 pages of it in SITE_ROOT/data/ar.
# Exits non-zero on a failed check.
export PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin
set -u
site=$(realpath "$1") cgi=$(realpath "$2") out=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out" "$site/cgi-bin"
cp "$cgi" "$site/cgi-bin/qsearch.cgi"
chmod +x "$site/cgi-bin/qsearch.cgi"

# A free port: the kernel's pick for a socket bound to port 0.
port=$(perl -MIO::Socket::INET -e 'print IO::Socket::INET->new(Listen => 1, LocalAddr => "127.0.0.1:0")->sockport')
cat >"$out/lighttpd.conf" <<CONF
server.modules = ("mod_cgi")
server.document-root = "$site"
server.bind = "127.0.0.1"
server.port = $port
server.errorlog = "$out/lighttpd-error.log"
cgi.assign = (".cgi" => "/usr/bin/perl")
mimetype.assign = (".html" => "text/html", ".jpg" => "image/jpeg", ".bmp" => "image/bmp")
CONF
lighttpd -D -f "$out/lighttpd.conf" &
server=$!
trap 'kill $server 2>/dev/null' EXIT
for i in $(seq 50); do
  curl -s -o /dev/null "http://127.0.0.1:$port/data/en/qindex.html" && break
  sleep 0.1
done

exact=${4:+$(realpath "$4")}
NODE_PATH="$here/node_modules" node "$here/exported_site.js" "http://127.0.0.1:$port" "$out" $exact
