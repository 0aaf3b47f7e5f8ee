// The samples a sound device received, read against the samples that were
// sent: Wine's mixer plays silence of its own when a buffer arrives late, so
// the played bytes may hold runs of zeros the sender never wrote.
#pragma once
#include <string>

struct PlayedMatch {
    size_t wantedMatched;  // bytes of `wanted` found in order
    size_t playedEnd;      // the played byte after the last one matched
    size_t gaps;           // silences passed over
};

// Follows `wanted` through `played` from byte `at` on, passing over a run of
// zeros wherever the wanted bytes go on after it.
inline PlayedMatch FollowThroughDeviceSilence(const std::string& played, size_t at, const std::string& wanted) {
    // Enough bytes to tell that the wanted samples really go on after a silence.
    const size_t kResumeMatch = 256;
    PlayedMatch match = {0, at, 0};
    size_t& i = match.wantedMatched;
    size_t& j = match.playedEnd;
    while (i < wanted.size() && j < played.size()) {
        if (played[j] == wanted[i]) {
            i++, j++;
            continue;
        }
        size_t silence = 0;
        while (j + silence < played.size() && played[j + silence] == 0) silence++;
        size_t skip = 1;
        while (skip <= silence && played.compare(j + skip, kResumeMatch, wanted, i, kResumeMatch) != 0) skip++;
        if (skip > silence) break;
        j += skip;
        match.gaps++;
    }
    return match;
}
