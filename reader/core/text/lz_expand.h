// Expands an SZDD-compressed file (the format of the Windows LZ expand
// service) into a new file; a file without the SZDD signature is copied
// unchanged. Returns the number of bytes written, or a negative value.
#pragma once

long ExpandCompressedFile(const char* source, const char* target);
