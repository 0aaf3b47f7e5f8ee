# The libFuzzer targets of tests/fuzz and how each is built: clang, ASan and
# UBSan, from the project's own modules. Sourced by tools/fuzz-all and
# tools/fuzz-book-loader.
fuzz_top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
fuzz_out="$fuzz_top/out/fuzz"

FUZZ_TARGETS=(book_loader settings menu_records underline_file sound_list page_picture prayer_animation
  payload_archive mp3_frames html_pages qsearch_cgi shaped_widths prayer_options zone_rules verse_timing)

# The modules (below the top folder) and libraries each target is built from.
fuzz_target_sources() {
  case "$1" in
    book_loader) echo reader/core/text/{app_paths,text_stream,text_file,whole_file,lz_expand_mspack}.cpp reader/core/book/{book_text,paginator,word_width_cache,reading_position}.cpp -lmspack ;;
    settings) echo reader/core/rules/settings.cpp reader/core/book/book_text.cpp reader/core/text/whole_file.cpp ;;
    menu_records) echo reader/core/rules/menu_records.cpp ;;
    underline_file) echo reader/tools/logic/underline_file.cpp reader/core/text/whole_file.cpp ;;
    sound_list) echo reader/recitation/logic/sound_list.cpp reader/core/text/{app_paths,whole_file}.cpp ;;
    page_picture) echo reader/core/rules/page_picture.cpp ;;
    prayer_animation) echo reader/prayer/logic/prayer_animation.cpp ;;
    payload_archive) echo setup/payload_archive.cpp ;;
    mp3_frames) echo audora/{mpeg_header,frame_scanner}.cpp ;;
    html_pages) echo reader/tools/logic/html_pages.cpp ;;
    qsearch_cgi) echo "" ;;
    shaped_widths) echo reader/core/book/shaped_widths.cpp reader/core/text/whole_file.cpp ;;
    prayer_options) echo reader/prayer/logic/prayer_options.cpp reader/core/text/key_value_text.cpp reader/core/text/whole_file.cpp ;;
    zone_rules) echo reader/prayer/logic/zone_rules.cpp ;;
    verse_timing) echo reader/recitation/logic/verse_timing.cpp reader/core/rules/go_to_target.cpp reader/core/rules/verse_counts.cpp reader/core/text/key_value_text.cpp reader/core/text/whole_file.cpp ;;
    *) echo "unknown fuzz target $1" >&2; return 1 ;;
  esac
}

# Builds out/fuzz/<target>_fuzzer when a source is newer than it.
build_fuzz_target() {
  local name="$1" binary="$fuzz_out/$1_fuzzer" sources=() libraries=() item
  for item in $(fuzz_target_sources "$name"); do
    case "$item" in -l*) libraries+=("$item") ;; *) sources+=("$fuzz_top/$item") ;; esac
  done
  sources=("$fuzz_top/tests/fuzz/${name}_fuzzer.cpp" "${sources[@]}")
  mkdir -p "$fuzz_out"
  local newest
  newest="$(ls -t "${sources[@]}" "$fuzz_top"/tests/fuzz/*.h "$fuzz_top"/tools/fuzz/targets.sh | head -1)"
  [ -x "$binary" ] && [ "$binary" -nt "$newest" ] && return 0
  clang++ -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -DVELLORA_SOURCE_DIR="\"$fuzz_top\"" \
    -I"$fuzz_top/reader/core/text" -I"$fuzz_top/reader/core/book" -I"$fuzz_top/reader/core/rules" \
    -I"$fuzz_top/reader/tools/logic" -I"$fuzz_top/reader/recitation/logic" \
    -I"$fuzz_top/reader/prayer/logic" -I"$fuzz_top/setup" -I"$fuzz_top/audora" -I"$fuzz_top/tests/common" \
    -I"$fuzz_top/tests/fuzz" "${sources[@]}" "${libraries[@]}" -o "$binary"
}

# Runs a built target for the given seconds over its seeds; new inputs go to
# out/fuzz/corpus/<target>, findings to out/fuzz/findings/<target>/.
run_fuzz_target() {
  local name="$1" seconds="$2"; shift 2
  mkdir -p "$fuzz_out/corpus/$name" "$fuzz_out/findings/$name"
  (cd "$fuzz_out" && "./${name}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$fuzz_out/findings/$name/" "$@" "$fuzz_out/corpus/$name" "$fuzz_top/tests/fuzz/corpus/$name")
}
