// One month's prayer timetable: computing its bytes (31 days, up to three
// solar evaluations a day) beside writing the same bytes to a file.
//   timetable_bench [runs]
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench_common.h"
#include "month_timetable.h"

int main(int argc, char** argv) {
    int runs = argc > 1 ? atoi(argv[1]) : 50;
    if (runs < 1) runs = 1;
    std::string path = (std::filesystem::temp_directory_path() / "vellora-timetable-bench.txt").string();
    std::string bytes;
    // January 2000 at the shipped place: 45.49 N, 15.59 E, one hour east of Greenwich.
    Figure compute = Repeat(runs, [&] { bytes = BuildMonthTimetable(1, 15.59, 45.49, 2000, 1); });
    if (bytes.empty()) MeasurementFailed("the timetable came out empty");
    Figure write = Repeat(runs, [&] {
        FILE* file = fopen(path.c_str(), "wb");
        if (!file || fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) MeasurementFailed("cannot write the file");
        fclose(file);
    });
    std::filesystem::remove(path);
    printf("One month's timetable (%zu bytes), %d runs, ms min / median:   compute %7.3f / %7.3f    "
           "write the same bytes to a file %7.3f / %7.3f\n",
           bytes.size(), runs, compute.min, compute.median, write.min, write.median);
    return 0;
}
