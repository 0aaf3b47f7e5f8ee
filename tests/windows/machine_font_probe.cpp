// Writes into the file named on its command line the face the system gives
// a font that names none, in the Arabic character set, as the reader asked
// for its Arabic pages before it named its faces: which face that is depends
// on the fonts the machine has.
#include <windows.h>

#include <stdio.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    HFONT font = CreateFontA(20, 10, 0, 0, 700, 0, 0, 0, ARABIC_CHARSET, 0, 0, 1, VARIABLE_PITCH | FF_SWISS, 0);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, font);
    char face[LF_FACESIZE] = "";
    GetTextFaceA(dc, sizeof face, face);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    FILE* out = fopen(argv[1], "wb");
    if (!out) return 1;
    fputs(face, out);
    return fclose(out) == 0 ? 0 : 1;
}
