# Installs the Debian packages the build and the tests need, when missing.
# Sourced by ./build, ./run and ./test.

VELLORA_PACKAGES=(
  build-essential cmake ninja-build pkg-config python3 zlib1g-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 mingw-w64-tools libz-mingw-w64-dev
  googletest libmspack-dev mscompress
  wine wine64 xvfb xauth imagemagick sox espeak-ng lame xdotool x11-utils
  dpkg-dev mpg123 twolame fp-utils
  fonts-dejavu-core fonts-liberation fonts-wine tesseract-ocr tesseract-ocr-eng tesseract-ocr-ara
  tesseract-ocr-rus tesseract-ocr-tur tesseract-ocr-spa
  chromium lighttpd curl ghostscript clang strace
  meson libharfbuzz-dev libharfbuzz-bin pango1.0-tools fontconfig
  libicu-dev
)

ensure_packages() {
  local missing=()
  for p in "${VELLORA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # Node.js may come from elsewhere than Debian; only its commands matter.
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
