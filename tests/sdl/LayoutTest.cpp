/*
 * Checks where UI layout puts elements and how large text comes out, by building small trees of
 * elements, running frames and reading results back. Rects are in canvas units with the origin at
 * the centre of the screen and y upwards, so a 1080 x 1920 canvas runs from -540, -960 to 540,
 * 960, and a rect's y is its bottom edge. Positions come from canvasRect after a frame has laid
 * the tree out; text sizes and colours come from the draw commands of the last frame. Changes made
 * between frames are expected to show in the frames that follow.
 */
#include "UiFixture.h"

#include <vector>

#include "engine/render/Graphics.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using sdltest::UiFixture;

class Layout : public UiFixture {};

TEST_F(Layout, AnchorsPivotAndStretch) {
    GameObject* panel = Element("panel", 0, 0, 0, 0);
    auto* prt = panel->GetComponent<RectTransform>();
    // Leaves 1080 - 40 - 60 = 980 by 1920 - 100 - 20 = 1800, starting at -500, -860.
    prt->SetStretch(40, 100, 60, 20);  // margins left, bottom, right, top
    GameObject* corner = Element("corner", 0, 0, 0, 0, panel);
    // Anchor and pivot are both the top right corner, so the offset of -10, -10 moves the element
    // inwards from the panel's own corner at 480, 940: its top right is at 470, 930 and its bottom
    // left at 370, 880.
    corner->GetComponent<RectTransform>()->SetFixed({1, 1}, {-10, -10}, {100, 50}, {1, 1});
    Frames(1);
    EXPECT_EQ(prt->canvasRect(), (Rect{-540 + 40, -960 + 100, 1080 - 100, 1920 - 120}));
    EXPECT_EQ(corner->GetComponent<RectTransform>()->canvasRect(),
              (Rect{540 - 60 - 10 - 100, 960 - 20 - 10 - 50, 100, 50}));
}

TEST_F(Layout, TallScreenShowsMoreCanvasNeverStretches) {
    platform.setScreen(1080, 2340);
    GameObject* full = Element("full", 0, 0, 0, 0);
    full->GetComponent<RectTransform>()->SetStretch();
    Frames(1);
    EXPECT_FLOAT_EQ(full->GetComponent<RectTransform>()->canvasRect().height, 2340);
    // Half the width and half the height: the scale drops to 0.5 and the canvas is 960 / 0.5 =
    // 1920 high again, so layouts see the same space.
    platform.setScreen(540, 960);
    Frames(1);
    EXPECT_FLOAT_EQ(full->GetComponent<RectTransform>()->canvasRect().height, 1920);
    EXPECT_FLOAT_EQ(full->GetComponent<RectTransform>()->canvasScale(), 0.5f);
}

TEST_F(Layout, VerticalGroupStacksChildrenFromTheTop) {
    GameObject* col = Element("col", 0, 0, 400, 1000);
    auto* v = col->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, unlike SetStretch above: 400 - 10 - 20 leaves 370
    // across, and 30 is kept free at the top.
    v->padding = {10, 20, 30, 0};
    v->spacing = 5;
    v->childAlignment = TextAnchor::UpperCenter;
    v->childControlWidth = false;
    v->childForceExpandWidth = false;
    GameObject* a = Element("a", 0, 0, 100, 50, col);
    GameObject* b = Element("b", 0, 0, 200, 80, col);
    GameObject* hidden = Element("hidden", 0, 0, 200, 80, col);
    // An inactive child takes neither its height nor a spacing: c is expected just 5 below b.
    hidden->SetActive(false);
    GameObject* c = Element("c", 0, 0, 100, 40, col);
    // The height c is placed with stays its own 40, giving y = 290; were this 60 used, it would be
    // 270.
    c->AddComponent<LayoutElement>()->preferredHeight = 60;
    Frames(2);
    // Column top is canvas y 500; inner width 370 centred between x -190 and 180.
    EXPECT_EQ(a->GetComponent<RectTransform>()->canvasRect(), (Rect{-5 - 50, 500 - 30 - 50, 100, 50}));
    EXPECT_EQ(b->GetComponent<RectTransform>()->canvasRect(),
              (Rect{-5 - 100, 500 - 30 - 50 - 5 - 80, 200, 80}));
    EXPECT_FLOAT_EQ(c->GetComponent<RectTransform>()->canvasRect().y, 500 - 30 - 50 - 5 - 80 - 5 - 40);
}

TEST_F(Layout, GridFillsRowsAndFitterGrowsTheContent) {
    GameObject* grid = Element("grid", 0, 0, 0, 0);
    auto* rt = grid->GetComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    // With the pivot on the top edge, the height the fitter sets grows downwards and the first row
    // stays put.
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, 0};
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {300, 200};
    g->spacing = {30, 20};
    g->padding = {15, 15, 10, 10};
    grid->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Element("cell" + std::to_string(i), 0, 0, 10, 10, grid));
    Frames(2);
    // The 15 at each side leaves 1050; one spacing is added because the last column needs none
    // after it, and 1080 / 330 is cut down to 3. Seven cells then make three rows.
    EXPECT_EQ(g->ColumnsFor(1080, 7), 3);  // (1050 + 30) / 330
    EXPECT_FLOAT_EQ(rt->canvasRect().height, 10 + 3 * 200 + 2 * 20 + 10);
    const Rect c4 = cells[4]->GetComponent<RectTransform>()->canvasRect();  // row 1, column 1
    // The 10 x 10 the cells were made with gives way to cellSize. A row step is 200 + 20 = 220, so
    // this cell's top is at 730 and its bottom at 530.
    EXPECT_EQ(c4, (Rect{-540 + 15 + 330, 960 - 10 - 220 - 200, 300, 200}));
}

// Centred grids of three columns: a lone cell sits alone in the middle, unless the grid keeps its columns,
// when it takes the first column of the block a full row fills (as the short last row of a longer grid does).
TEST_F(Layout, AGridThatKeepsItsColumnsPutsALoneCellInTheFirstColumn) {
    for (const bool keep : {false, true}) {
        GameObject* grid = Element("grid", 0, 0, 1000, 400);
        auto* g = grid->AddComponent<GridLayoutGroup>();
        g->cellSize = {300, 200};
        g->spacing = {30, 20};
        g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        g->constraintCount = 3;
        g->childAlignment = TextAnchor::UpperCenter;
        g->keepColumns = keep;
        GameObject* lone = Element("lone", 0, 0, 10, 10, grid);
        Frames(2);
        // The block of three is 960 wide, from -480 to 480.
        EXPECT_FLOAT_EQ(lone->GetComponent<RectTransform>()->canvasRect().x, keep ? -480.f : -150.f) << keep;
        Destroy(grid);
        Frames(1);
    }
}

TEST_F(Layout, TextPreferredHeightWrapsAtTheWidth) {
    GameObject* label = Element("label", 0, 0, 200, 10);
    auto* t = label->AddComponent<Text>();
    t->fontSize = 20;  // the estimating rasteriser: 10 units per ASCII character, lines of 24
    t->setText("aaaa bbbb cccc dddd");
    Frames(1);
    // Nineteen characters of 10, spaces included.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 190);
    EXPECT_FLOAT_EQ(t->preferredHeight(200), 24);
    EXPECT_FLOAT_EQ(t->preferredHeight(90), 48);  // "aaaa bbbb" fills 90 exactly
    // Two words with their space need 90, so each of the four gets a line: 4 x 24.
    EXPECT_FLOAT_EQ(t->preferredHeight(60), 96);
}

namespace {
// Records frames and pretends to hold pixels, so texts are laid out and drawn with estimated sizes.
class PixelRecordingDevice : public RecordingRenderDevice {
public:
    bool drawsPixels() const override { return true; }
};
}  // namespace

TEST_F(Layout, BestFitShrinksALongLabelToItsBox) {
    PixelRecordingDevice device;
    Graphics::SetDevice(&device);
    GameObject* label = Element("label", 0, 0, 100, 60);
    auto* t = label->AddComponent<Text>();
    t->fontSize = 40;
    t->setText("aaaaaaaaaa");  // 200 wide at 40
    t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 12;
    Frames(2);
    ASSERT_EQ(device.last.commands.size(), 1u);
    EXPECT_FLOAT_EQ(device.last.commands[0].dw, 100);  // size 20: ten characters of 10
    // The fit starts over from fontSize: had the label stayed at size 20, five characters would be
    // only 50 wide.
    t->setText("aaaaa");
    Frames(1);
    EXPECT_FLOAT_EQ(device.last.commands[0].dw, 100);  // size 40 fits: five of 20
    Graphics::SetDevice(nullptr);
}

// Labels fitted together take the smallest size any of them needs, of those showing.
TEST_F(Layout, LabelsFittedTogetherShareTheSmallestBestFit) {
    PixelRecordingDevice device;
    Graphics::SetDevice(&device);
    std::vector<Text*> row;
    for (const char* text : {"aaaaaaaaaa", "aaaaa", "aa"}) {  // alone: sizes 20, 40, 40
        auto* t =
            Element(text, 0, 300.f - 100.f * static_cast<float>(row.size()), 100, 60)->AddComponent<Text>();
        t->fontSize = 40;
        t->setText(text);
        t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 12;
        row.push_back(t);
    }
    // One width per draw command in drawing order, so a label that is not drawn shortens the list.
    auto widths = [&] {
        std::vector<float> w;
        for (const auto& c : device.last.commands) w.push_back(c.dw);
        return w;
    };
    Frames(2);
    // Each fits alone: ten characters at size 20, five at 40 and two at 40.
    EXPECT_EQ(widths(), (std::vector<float>{100, 100, 40}));
    Text::FitTogether(row);
    Frames(1);
    EXPECT_EQ(widths(), (std::vector<float>{100, 50, 20})) << "all at size 20";
    // This label was the one that needed size 20; without it the others go back to 40.
    row[0]->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(widths(), (std::vector<float>{100, 40})) << "a hidden label does not count";
    // The device is a local of this test, so Graphics must not keep its address afterwards.
    Graphics::SetDevice(nullptr);
}

// The UI pass keeps what it found among an element's components; adding, destroying or removing one is
// seen in the very next frame.
TEST_F(Layout, ComponentsAddedOrRemovedMidRunAreSeenAtOnce) {
    GameObject* panel = Element("panel", 0, 0, 200, 200);
    panel->AddComponent<Image>()->setColor({1, 0, 0, 1});
    Frames(1);
    EXPECT_EQ(DrawnColours().size(), 1u);

    auto* second = panel->AddComponent<Image>();
    second->setColor({0, 0, 1, 1});
    Frames(1);
    ASSERT_EQ(DrawnColours().size(), 2u);
    EXPECT_EQ(DrawnColours()[1], (Rgba8{0, 0, 255, 255})) << "in component order";

    // Half of 255 is 127.5, which is expected to round up to 128. Destroying the second image in
    // the same step leaves the red one as the only colour drawn.
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Destroy(second);
    Frames(1);
    ASSERT_EQ(DrawnColours().size(), 1u);
    EXPECT_EQ(DrawnColours()[0].a, 128) << "the group's alpha reaches the graphic";

    GameObject* col = Element("col", 0, 0, 400, 1000);
    col->AddComponent<VerticalLayoutGroup>()->childAlignment = TextAnchor::UpperCenter;
    GameObject* a = Element("a", 0, 0, 100, 50, col);
    GameObject* b = Element("b", 0, 0, 100, 50, col);
    Frames(2);
    const float bTop = b->GetComponent<RectTransform>()->canvasRect().yMax();
    // Takes a out of the column while it stays active, so b becomes the first child in the flow; y
    // grows upwards, hence the larger yMax.
    a->AddComponent<LayoutElement>()->ignoreLayout = true;
    Frames(2);
    EXPECT_GT(b->GetComponent<RectTransform>()->canvasRect().yMax(), bTop) << "b moves up into a's place";
}
