# Gives a new Wine prefix the symbol font Wine draws caption buttons and
# check marks with (Debian's fonts-wine holds it; this Wine looks for fonts
# only in the prefix's own Fonts folder). Without it the title bar shows the
# letters "0 1 r". Sourced with WINEPREFIX set, after wineboot.
wine_symbol_font=/usr/share/wine/fonts/marlett.ttf
if [ -f "$wine_symbol_font" ]; then
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp -f "$wine_symbol_font" "$WINEPREFIX/drive_c/windows/Fonts/"
fi
