#pragma once

#include <string>

namespace engine {

// A text handed to the device's share sheet. The fields are the parts a system share intent takes, so a
// backend passes them on as they are: on Android an ACTION_SEND intent of type mimeType with subject,
// title and text as its extras, wrapped in a chooser titled chooserTitle.
struct ShareRequest {
    std::string subject;
    std::string title;
    std::string text;
    std::string chooserTitle;
    std::string mimeType = "text/plain";
};

// What became of a share request. A phone opens its chooser and learns nothing more; a desktop has no
// share sheet and copies the text instead.
enum class ShareOutcome { ChooserOpened, CopiedToClipboard, Unavailable };

}  // namespace engine
