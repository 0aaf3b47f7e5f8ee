#include "gzip_stream.h"

#include <stdio.h>
#include <string.h>

#include <zlib.h>

std::string GzipBytes(const std::string& data) {
    z_stream z = {};
    // 15 window bits + 16: a gzip wrapper with the header we set.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return "";
    gz_header header = {};
    header.os = 11;
    deflateSetHeader(&z, &header);
    std::string out(deflateBound(&z, (uLong)data.size()) + 64, '\0');
    z.next_in = (Bytef*)data.data();
    z.avail_in = (uInt)data.size();
    z.next_out = (Bytef*)&out[0];
    z.avail_out = (uInt)out.size();
    int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return result == Z_STREAM_END ? out : "";
}

bool DecompressGzipFile(const std::string& source, const std::string& destination, std::string* message) {
    char text[600];
    gzFile in = gzopen(source.c_str(), "rb");
    if (!in) {
        snprintf(text, sizeof text, "Can't open file %s\n", source.c_str());
        *message = text;
        return false;
    }
    FILE* out = fopen(destination.c_str(), "wb");
    if (!out) {
        gzclose(in);
        snprintf(text, sizeof text, "Can't create file %s\n", destination.c_str());
        *message = text;
        return false;
    }
    static char piece[16384];
    bool ok = true;
    for (;;) {
        int got = gzread(in, piece, sizeof piece);
        if (got < 0) {
            int code;
            snprintf(text, sizeof text, "%s: %s\n", "", gzerror(in, &code));
            *message = text;
            ok = false;
            break;
        }
        if (got == 0) break;
        if (fwrite(piece, 1, (size_t)got, out) != (size_t)got) {
            snprintf(text, sizeof text, "%s: %s\n", "", "failed fwrite");
            *message = text;
            ok = false;
            break;
        }
    }
    if (fclose(out) != 0 && ok) {
        snprintf(text, sizeof text, "%s: %s\n", "", "failed fclose");
        *message = text;
        ok = false;
    }
    // A stream cut short reads as a plain end in gzread; gzclose reports it.
    if (gzclose(in) != Z_OK && ok) {
        snprintf(text, sizeof text, "%s: %s\n", "", "failed gzclose");
        *message = text;
        ok = false;
    }
    return ok;
}
