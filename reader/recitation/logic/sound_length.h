// How long a recitation's MP3 file plays, read from its frame headers: what a
// timing file's verse starts are held against.
#pragma once
#include <stdint.h>

// The length in ms: from the frame count of the Xing or Info header that
// encoders put in the first frame (a variable bitrate leaves the file's size
// saying nothing), else from the size after the first frame over its
// bitrate. 0 when the file cannot be read or holds no frame header.
uint32_t SoundFileLengthMs(const char* path);
