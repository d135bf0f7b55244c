/*
 * Draws short labels and judges them by the pixels read back, so the tests need no stored
 * reference pictures. Render replaces the scene, draws a single label and returns its ink, which
 * the tests compare by amount, position or exact mask. The last test keeps one label across
 * several draws instead and watches the renderer's count of text renders. The fixture skips its
 * tests when the font file is not found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureScene.h"
#include "SdlTestSupport.h"
#include "frontend/sdl/FontLibrary.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Platform::Rect;
using Platform::TextAnchor;

// The lit pixels of a region, as a mask, with their count and bounding box.
struct Ink {
    std::vector<bool> mask;
    int count = 0;
    // Both bounds start beyond any real column, so the first lit pixel sets them; a region without
    // ink keeps 1 << 30 and -1.
    int left = 1 << 30;
    int right = -1;

    // The mask holds one entry per pixel, row after row, without the region's shape or place, so
    // only regions of equal size compare meaningfully.
    bool operator==(const Ink& other) const { return mask == other.mask; }
};

class TextRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (FontLibrary::FindFontFile(false).empty()) {
            GTEST_SKIP() << "DejaVu Sans is not installed (package fonts-dejavu-core)";
        }
        ui = std::make_unique<InterfaceFixture>(*scene);
    }

    Ink InkIn(Rect box) const {
        Ink ink;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
                // Red alone decides, so the label still counts as ink after its colour changes to
                // pure red.
                const bool lit = At(x, y).r > 100;
                ink.mask.push_back(lit);
                if (lit) {
                    ++ink.count;
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                }
            }
        }
        return ink;
    }

    // Draws one text alone in a box and reads its ink back.
    Ink Render(const std::string& text, TextAnchor anchor = TextAnchor::MiddleCenter) {
        // A fresh scene keeps the previous call's label out of the picture; the interface is
        // rebuilt because the old one was made for the replaced scene.
        scene = std::make_unique<Platform::Scene>();
        ui = std::make_unique<InterfaceFixture>(*scene);
        const Rect box{0, 50, 200, 100};
        ui->Label("label", box, text, 28, anchor);
        Draw();
        return InkIn(box);
    }

    std::unique_ptr<InterfaceFixture> ui;
};

TEST_F(TextRenderTest, EnglishAndRussianTextsLeaveGlyphs) {
    EXPECT_GT(Render("Zone Control").count, 150);
    EXPECT_GT(Render("Контроль зон").count, 150);
}

// A font without a glyph draws the same box for every such character; Cyrillic letters must
// each look different from it.
TEST_F(TextRenderTest, CyrillicLettersAreNotTheMissingGlyphBox) {
    const Ink missing = Render("\xEE\x80\x80");  // U+E000, private use: no font has it
    ASSERT_GT(missing.count, 0) << "the font draws a box for missing glyphs";
    for (const char* letter : {"Ж", "Щ", "ы", "Я", "ё", "П"}) {
        const Ink ink = Render(letter);
        EXPECT_GT(ink.count, 0) << letter;
        EXPECT_FALSE(ink == missing) << letter << " is drawn as the missing-glyph box";
    }
}

TEST_F(TextRenderTest, AlignmentPlacesTheTextInItsBox) {
    const Ink left = Render("Zone", TextAnchor::MiddleLeft);
    const Ink right = Render("Zone", TextAnchor::MiddleRight);
    const Ink centre = Render("Zone", TextAnchor::MiddleCenter);
    // The box spans x from 0 to 199, so these limits leave under 8 pixels free at either edge.
    EXPECT_LT(left.left, 8);
    EXPECT_GT(right.right, 191);
    EXPECT_NEAR((centre.left + centre.right) / 2.0, 100.0, 4.0);
    EXPECT_EQ(left.count, right.count);
}

TEST_F(TextRenderTest, UnchangedTextIsRenderedOnceAndColourChangesReuseIt) {
    Platform::Text* label =
        ui->Label("label", {0, 50, 200, 100}, "Score 12", 28, TextAnchor::MiddleCenter);
    Draw();
    // Taken after the first draw, so only renders caused by the later changes are counted.
    const auto renders = renderer->texts().renders();
    label->color = {1.0f, 0.0f, 0.0f, 1.0f};
    Draw();
    Draw();
    EXPECT_EQ(renderer->texts().renders(), renders);
    EXPECT_GT(InkIn({0, 50, 200, 100}).count, 0) << "still drawn, now in red";
    label->text = "Score 13";
    Draw();
    EXPECT_EQ(renderer->texts().renders(), renders + 1);
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
