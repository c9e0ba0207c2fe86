#pragma once

namespace engine {

// The browser keeps the data folder in IndexedDB (the page's script, web/pre.js, loads it before the
// game starts). Install makes the engine's writing rule report to that store: after a file is in place
// the whole folder's difference goes into one IndexedDB transaction at once, and after an append
// (the log) within a few seconds.
class WebStorage {
public:
    static void Install();
};

}  // namespace engine
