#include <gtest/gtest.h>

#include "support/ColourDifference.h"

namespace ZoneControl::Testing {
namespace {

// Rows of the test data published with the formula (Sharma, Wu and Dalal 2005, table 1):
// blue hues, neutral against coloured, hue angles either side of the 0/360 seam (where the
// mean hue and the hue difference change branch), large differences and near-black pairs.
TEST(ColourDifferenceTest, MatchesThePublishedTestPairs) {
    struct Row {
        int number;
        Lab first;
        Lab second;
        double difference;
    };
    const Row rows[] = {
        {1, {50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {4, {50.0, -1.3802, -84.2814}, {50.0, 0.0, -82.7485}, 1.0000},
        {7, {50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {13, {50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0009}, 7.1792},
        {15, {50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0011}, 7.2195},
        {17, {50.0, -0.0010, 2.4900}, {50.0, 0.0009, -2.4900}, 4.8045},
        {19, {50.0, -0.0010, 2.4900}, {50.0, 0.0011, -2.4900}, 4.7461},
        {21, {50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {23, {50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
        {24, {50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
        {29, {60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {33, {22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {35, {90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
        {38, {2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(Ciede2000(row.first, row.second), row.difference, 1e-4) << "row " << row.number;
        // The formula is symmetric in its two colours.
        EXPECT_NEAR(Ciede2000(row.second, row.first), row.difference, 1e-4) << "row " << row.number;
    }
}

// Screen colours reach CIELAB through linear light and the D65 white.
TEST(ColourDifferenceTest, ScreenColoursConvertToTheirKnownLabValues) {
    struct Row {
        double r, g, b;
        Lab lab;
    };
    const Row rows[] = {
        {1.0, 1.0, 1.0, {100.0, 0.0, 0.0}},
        {0.0, 0.0, 0.0, {0.0, 0.0, 0.0}},
        {1.0, 0.0, 0.0, {53.2408, 80.0925, 67.2032}},
        {0.0, 0.0, 1.0, {32.2970, 79.1875, -107.8602}},
        {0.5, 0.5, 0.5, {53.3890, 0.0, 0.0}},
    };
    for (const Row& row : rows) {
        const Lab lab = LabFromSrgb(row.r, row.g, row.b);
        EXPECT_NEAR(lab.L, row.lab.L, 0.01) << row.r << " " << row.g << " " << row.b;
        EXPECT_NEAR(lab.a, row.lab.a, 0.01) << row.r << " " << row.g << " " << row.b;
        EXPECT_NEAR(lab.b, row.lab.b, 0.01) << row.r << " " << row.g << " " << row.b;
    }
}

}  // namespace
}  // namespace ZoneControl::Testing
