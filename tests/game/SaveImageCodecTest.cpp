/*
 * Pins down the binary layout of the save image and how the reader treats input that does not fit
 * it. Image and Put build the expected bytes by hand, and the tests pass them to Decode or compare
 * them with what Encode writes. The layout is 46 fixed bytes, then 16 for each entry, then one
 * first-play byte in version 2. The fixed offsets used below (20, 21, 41, 42, 46) follow from that
 * order, so a change to the layout has to be made in Image and in those numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "game/data/SaveImageCodec.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the lowest size bytes of v, lowest first: 1234567 in 4 bytes becomes 87 D6 12 00.
// Negative values are cast to unsigned by the caller, so -5 becomes FB FF FF FF.
void Put(Bytes& b, std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Hand-built image, written byte by byte so the test does not share code with the writer.
Bytes Image(std::int32_t version, std::vector<HasObjectInfo> entries, bool withFirstPlay,
            std::uint8_t firstPlay = 0, std::optional<std::int32_t> count = std::nullopt) {
    Bytes b;
    Put(b, static_cast<std::uint32_t>(version), 4);
    Put(b, 0x0102030405060708ull, 8);           // install time
    Put(b, static_cast<std::uint64_t>(-2), 8);  // save time
    b.push_back(7);                             // level
    Put(b, 1234567, 4);                         // gold
    Put(b, static_cast<std::uint32_t>(-5), 4);  // gems
    Put(b, 999, 4);                             // best
    Put(b, 637000000000000000ull, 8);           // last free ad
    b.push_back(1);                             // no ads
    // The count can be given apart from the entries, so that a test can write one that does not
    // match, such as -4.
    Put(b, static_cast<std::uint32_t>(count.value_or(static_cast<std::int32_t>(entries.size()))), 4);
    for (const HasObjectInfo& e : entries) {
        // An entry takes 4 + 1 + 1 + 1 + 1 + 8 = 16 bytes, with the unlocked flag at offset 6 and
        // the equipped flag at 7.
        Put(b, static_cast<std::uint32_t>(e.mKey_Object), 4);
        b.push_back(e.mLevel);
        b.push_back(e.mRemainAds);
        b.push_back(e.mUnLock);
        b.push_back(e.mEquip);
        Put(b, static_cast<std::uint64_t>(e.mLastWatchingAds), 8);
    }
    if (withFirstPlay) b.push_back(firstPlay);
    return b;
}

const HasObjectInfo kChar{2001, 3, 0, true, true, 0};
// Its two flags differ and its other fields are non-zero, so fields written in the wrong order
// show up in a comparison.
const HasObjectInfo kProj{1001, 12, 2, true, false, 638000000000000001};

TEST(SaveImageCodec, EncodesTheExactLayout) {
    SaveImage image;
    image.version = 2;
    image.mInstallTime = 0x0102030405060708;
    image.mSaveTime = -2;
    image.mLevel = 7;
    image.mGold = 1234567;
    image.mGem = -5;
    image.mBestScore = 999;
    image.mLastWatchingFreeAds = 637000000000000000;
    image.mIsBuyNoAds = true;
    image.entries = {kChar, kProj};
    image.firstPlay = true;
    const Bytes bytes = SaveImageCodec::Encode(image);
    // 46 fixed bytes and the first-play byte make 47; two entries add 32, giving 79.
    EXPECT_EQ(bytes.size(), 47u + 16u * 2);
    EXPECT_EQ(bytes, Image(2, {kChar, kProj}, true, 1));
    // Spot checks of the little-endian placement, independent of the helper.
    EXPECT_EQ(bytes[0], 2);
    // The install time has eight different bytes, so its first and last positions show the byte
    // order.
    EXPECT_EQ(bytes[4], 0x08);
    EXPECT_EQ(bytes[11], 0x01);
    EXPECT_EQ(bytes[20], 7);
    EXPECT_EQ(bytes[21], 0x87);  // 1234567 = 0x0012D687
    EXPECT_EQ(bytes[22], 0xD6);
    EXPECT_EQ(bytes[25], 0xFB);  // -5
    EXPECT_EQ(bytes[28], 0xFF);
    EXPECT_EQ(bytes[41], 1);
    EXPECT_EQ(bytes[42], 2);
    EXPECT_EQ(bytes[46], 0xD1);  // 2001 = 0x07D1
    EXPECT_EQ(bytes[47], 0x07);
    EXPECT_EQ(bytes[50], 3);
    EXPECT_EQ(bytes.back(), 1);
}

TEST(SaveImageCodec, RoundTripsVersionTwo) {
    const Bytes bytes = Image(2, {kChar, kProj}, true, 1);
    SaveImage image;
    const SaveReadResult r = SaveImageCodec::Decode(bytes, image);
    EXPECT_EQ(r.status, SaveReadResult::Status::Complete);
    EXPECT_EQ(r.Problem(), "");
    EXPECT_TRUE(r.firstPlayRead);
    EXPECT_EQ(r.ignoredBytes, 0u);
    EXPECT_EQ(image.mInstallTime, 0x0102030405060708);
    EXPECT_EQ(image.mSaveTime, -2);
    EXPECT_EQ(image.mGem, -5);
    EXPECT_EQ(image.entries, (std::vector<HasObjectInfo>{kChar, kProj}));
    EXPECT_TRUE(image.firstPlay);
    // Encoding the decoded image must give the same bytes again, which also covers the fields not
    // checked one by one above.
    EXPECT_EQ(SaveImageCodec::Encode(image), bytes);
}

TEST(SaveImageCodec, VersionOneHasNoFirstPlayByte) {
    const Bytes bytes = Image(1, {kChar}, false);
    ASSERT_EQ(bytes.size(), 46u + 16u);
    SaveImage image;
    const SaveReadResult r = SaveImageCodec::Decode(bytes, image);
    EXPECT_EQ(r.status, SaveReadResult::Status::Complete);
    EXPECT_FALSE(r.firstPlayRead);
    EXPECT_EQ(image.version, 1);
    EXPECT_EQ(image.entries.size(), 1u);
}

TEST(SaveImageCodec, ZeroEntriesStopsBeforeFirstPlay) {
    const Bytes bytes = Image(2, {}, true, 1);
    SaveImage image;
    // With a count of zero the reader finishes right after the count. The first-play byte is there
    // and set, but it is left unread, reported as one ignored byte, and firstPlay stays false.
    const SaveReadResult r = SaveImageCodec::Decode(bytes, image);
    EXPECT_EQ(r.status, SaveReadResult::Status::Complete);
    EXPECT_FALSE(r.firstPlayRead);
    EXPECT_FALSE(image.firstPlay);
    EXPECT_EQ(r.ignoredBytes, 1u);
    EXPECT_EQ(image.mGold, 1234567);
}

TEST(SaveImageCodec, OtherVersionReadsNothingMore) {
    const Bytes bytes = Image(3, {kChar}, true);
    SaveImage image;
    const SaveReadResult r = SaveImageCodec::Decode(bytes, image);
    EXPECT_EQ(r.status, SaveReadResult::Status::UnknownVersion);
    // Only the version is read. The image holds 46 + 16 + 1 = 63 bytes, so 59 are ignored and the
    // other fields keep their defaults.
    EXPECT_EQ(r.scalarsRead, 1);
    EXPECT_EQ(image.mGold, 0);
    EXPECT_TRUE(image.entries.empty());
    EXPECT_EQ(r.ignoredBytes, bytes.size() - 4);
    EXPECT_EQ(r.Problem(), "unknown data version 3");
}

TEST(SaveImageCodec, DuplicateKeysAreAllReadAndReported) {
    HasObjectInfo again = kChar;
    again.mLevel = 9;
    const Bytes bytes = Image(2, {kChar, again, kProj}, true);
    SaveImage image;
    const SaveReadResult r = SaveImageCodec::Decode(bytes, image);
    EXPECT_EQ(r.status, SaveReadResult::Status::Complete);
    // The key is listed once although two entries share it. Both entries are kept, and Problem()
    // reports the duplicate even though the status is Complete.
    EXPECT_EQ(r.duplicateKeys, (std::vector<std::int32_t>{2001}));
    EXPECT_EQ(image.entries.size(), 3u);
    EXPECT_EQ(r.Problem(), "duplicate object key 2001");
}

TEST(SaveImageCodec, AnyNonZeroBoolByteIsTrueAndWrittenBackAsOne) {
    for (std::uint8_t raw : {std::uint8_t{2}, std::uint8_t{255}}) {
        Bytes bytes = Image(2, {kChar}, true, raw);
        bytes[41] = raw;      // no-ads
        // The first entry starts at 46, so these are its two flag bytes.
        bytes[46 + 6] = raw;  // unlocked
        bytes[46 + 7] = raw;  // equipped
        SaveImage image;
        SaveImageCodec::Decode(bytes, image);
        EXPECT_TRUE(image.mIsBuyNoAds);
        EXPECT_TRUE(image.entries[0].mUnLock);
        EXPECT_TRUE(image.entries[0].mEquip);
        EXPECT_TRUE(image.firstPlay);
        // Reading accepts any non-zero value but writing uses only 1, so an image with such bytes
        // does not come back byte for byte.
        const Bytes again = SaveImageCodec::Encode(image);
        EXPECT_EQ(again[41], 1);
        EXPECT_EQ(again[46 + 6], 1);
        EXPECT_EQ(again[46 + 7], 1);
        EXPECT_EQ(again.back(), 1);
    }
}

TEST(SaveImageCodec, TrailingBytesAreIgnored) {
    Bytes bytes = Image(1, {kChar}, false);
    bytes.insert(bytes.end(), {9, 9, 9});
    SaveImage image;
    const SaveReadResult r = SaveImageCodec::Decode(bytes, image);
    EXPECT_EQ(r.status, SaveReadResult::Status::Complete);
    EXPECT_EQ(r.ignoredBytes, 3u);
    // The first extra byte is 9 and would read as true if the version 1 reader took it for
    // first-play.
    EXPECT_FALSE(image.firstPlay);
}

TEST(SaveImageCodec, NegativeCountReadsNoEntriesThenFirstPlay) {
    const Bytes bytes = Image(2, {}, true, 1, -4);
    SaveImage image;
    // Unlike a count of zero, a negative one does not end the read: no entries are taken, and the
    // first-play byte that follows is still read.
    const SaveReadResult r = SaveImageCodec::Decode(bytes, image);
    EXPECT_EQ(r.status, SaveReadResult::Status::Complete);
    EXPECT_TRUE(r.negativeCount);
    EXPECT_TRUE(r.firstPlayRead);
    EXPECT_TRUE(image.firstPlay);
    EXPECT_EQ(r.Problem(), "negative entry count");
}

TEST(SaveImageCodec, TruncationAtEveryOffsetStopsAtTheMissingField) {
    const Bytes full = Image(2, {kChar, kProj}, true, 1);
    // The full image has 79 bytes, so n runs from 0 to 78; at 78 both entries are whole and only
    // the first-play byte is missing.
    for (std::size_t n = 0; n < full.size(); ++n) {
        const Bytes cut(full.begin(), full.begin() + static_cast<long>(n));
        SaveImage image;
        const SaveReadResult r = SaveImageCodec::Decode(cut, image);
        ASSERT_EQ(r.status, SaveReadResult::Status::Truncated) << n;
        EXPECT_LE(r.missingOffset, n);
        // Bytes of a field that was cut through do not count as read.
        EXPECT_EQ(r.bytesRead, r.missingOffset);
        EXPECT_FALSE(r.Problem().empty());
        // Complete entries before the cut are kept; the one cut through is not.
        const std::size_t wholeEntries = n < 46 ? 0 : (n - 46) / 16;
        EXPECT_EQ(image.entries.size(), std::min<std::size_t>(wholeEntries, 2)) << n;
        // Gold fills offsets 21 to 24, so it needs at least 25 bytes; a shorter cut leaves it at
        // 0, not half read.
        EXPECT_EQ(image.mGold, n >= 25 ? 1234567 : 0) << n;
    }
}

}  // namespace
