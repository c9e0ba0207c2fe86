#pragma once

#include <functional>
#include <string>

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The stand-in store's purchase screen: a sheet of its own over the game with the product, its price and
// the account, and "StoreBuy" / "StoreCancel". Buy turns it into a short "processing" wait (the buttons
// give way to it, so a second tap buys nothing more) until the store closes it with its answer; Cancel
// (or Back) closes it at once.
class StoreSheet : public engine::Cloneable<StoreSheet> {
public:
    struct Offer {
        std::string productId;
        std::string title;
        std::string price;
        std::string icon;  // a sprite of the object atlas
        std::string account;
    };

    static StoreSheet* Open(const Offer& offer, std::function<void()> onBuy, std::function<void()> onCancel);
    // The sheet on the screen, if any.
    static StoreSheet* Current();

    std::string productId;
    engine::Button* buy = nullptr;
    engine::Button* cancel = nullptr;
    engine::Text* processingLabel = nullptr;
    bool processing() const { return processing_; }

    void Buy();
    void Cancel();
    // The store answered: the sheet goes.
    void Close();
    void OnDestroy() override;
    SK_METHODS(StoreSheet, Buy, Cancel)

private:
    std::function<void()> onBuy_;
    std::function<void()> onCancel_;
    bool processing_ = false;
    bool closed_ = false;
};
