#include "night_page.h"

#include "recitation_highlight.h"

#include "app_paths.h"
#include "app_state.h"
#include "command_ids.h"
#include "error_box.h"
#include "book_text.h"
#include "page_pictures.h"
#include "page_text.h"
#include "settings.h"
#include "view_options.h"

NightPageState NightPage;

namespace {
void ViewOptionsPath(char* path, size_t size) { BuildAppPath(path, size, kViewOptionsFile); }
}  // namespace

void LoadNightPage(void) {
    char path[kPathMax];
    ViewOptionsPath(path, sizeof path);
    ViewOptions options;
    LoadViewOptions(path, &options);
    NightPage.on = options.nightPage;
}

PageColours DayPageColours(void) {
    return {Settings.TextColour, Settings.UnderlineColour, Settings.SearchColour, kRecitationColour};
}

PageColours ShownPageColours(void) { return NightPage.on ? NightColours(DayPageColours()) : DayPageColours(); }

void CheckNightPageItem(HWND window) {
    CheckMenuItem(GetMenu(window), kCommandNightPage, NightPage.on ? MF_CHECKED : MF_UNCHECKED);
}

LRESULT OnNightPageCommand(HWND window, int, int, LPARAM) {
    if (!App.bookLoaded || BookLoading) return 0;
    NightPage.on = !NightPage.on;
    CheckNightPageItem(window);
    ShadePagePictures();
    DrawSpread();
    char path[kPathMax];
    ViewOptionsPath(path, sizeof path);
    ViewOptions options;
    options.nightPage = NightPage.on;
    if (!SaveViewOptions(path, options)) ErrorBox(window, kErrorCannotOpen, path, kGoOn);
    return 0;
}
