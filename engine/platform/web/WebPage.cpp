#include "engine/platform/web/WebPage.h"

#include <emscripten.h>

namespace engine {

namespace {
// 0: the share sheet opened, 1: copied to the clipboard, 2: neither is there. Both answer later; a
// refusal then (the player closed the sheet, the page had no focus) only reaches the console.
EM_JS(int, skorbit_share, (const char* subject, const char* text), {
    var title = UTF8ToString(subject);
    var body = UTF8ToString(text);
    var data = {title : title, text : body};
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
        navigator.share(data).catch(function(e) { console.warn('[share] ' + e); });
        return 0;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(title ? title + '\n' + body : body).catch(function(e) {
            console.warn('[share] the clipboard refused the text: ' + e);
        });
        return 1;
    }
    return 2;
});
}  // namespace

ShareOutcome WebPage::Share(const ShareRequest& request) {
    switch (skorbit_share(request.subject.c_str(), request.text.c_str())) {
        case 0:
            return ShareOutcome::ChooserOpened;
        case 1:
            return ShareOutcome::CopiedToClipboard;
        default:
            return ShareOutcome::Unavailable;
    }
}

}  // namespace engine
