// How many verses each chapter of the Qur'an has (6,236 in all).
#pragma once

// The verses of chapter 1..114; 0 for any other number.
int VersesInChapter(int chapter);
