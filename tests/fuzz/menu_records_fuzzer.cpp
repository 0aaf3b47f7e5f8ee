// libFuzzer target: any menu resource is read without touching a byte past
// its end, into at most the table's items, each text ending inside its field;
// the items read encode and read back to the same items.
#include <string.h>

#include <vector>

#include "fuzz_input.h"
#include "menu_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact copy, so that ASan sees a read past the end.
    std::vector<uint8_t> bytes(data, data + size);
    int maxItems = size ? 1 + data[0] % kMaxMenuItems : kMaxMenuItems;
    std::vector<MenuItem> items(kMaxMenuItems + 1);
    int count = ParseMenuRecords(bytes.data(), bytes.size(), items.data(), maxItems);
    FUZZ_CHECK(count >= 0 && count <= maxItems);
    std::vector<MenuRecord> records;
    for (int i = 0; i < count; i++) {
        const MenuItem& item = items[i];
        FUZZ_CHECK(memchr(item.text, 0, sizeof item.text) != 0);
        FUZZ_CHECK(item.kind != kMenuEnd);
        records.push_back({item.kind, (uint16_t)item.commandId, (uint16_t)item.bitmapId, item.text});
    }
    records.push_back({kMenuEnd, 0, 0, 0});
    int length = EncodeMenuRecords(records.data(), (int)records.size(), 0, 0);
    FUZZ_CHECK(length > 0);
    std::vector<uint8_t> encoded(length);
    FUZZ_CHECK(EncodeMenuRecords(records.data(), (int)records.size(), encoded.data(), encoded.size()) == length);
    std::vector<MenuItem> again(kMaxMenuItems + 1);
    FUZZ_CHECK(ParseMenuRecords(encoded.data(), encoded.size(), again.data(), kMaxMenuItems) == count);
    for (int i = 0; i < count; i++) {
        FUZZ_CHECK(again[i].kind == items[i].kind && again[i].commandId == items[i].commandId);
        FUZZ_CHECK(again[i].bitmapId == items[i].bitmapId);
        bool textless = items[i].kind == kMenuSeparator || items[i].kind == kMenuNestedEnd;
        FUZZ_CHECK(textless ? again[i].text[0] == 0 : strcmp(again[i].text, items[i].text) == 0);
    }
    return 0;
}
