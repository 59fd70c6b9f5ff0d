#include "service/templates/TemplatePreviews.h"

#include "platform/image/EncodingPool.h"
#include "tests/support/desktop/Wait.h"
#include "tests/support/fakes/FakePreviewDownloads.h"
#include "tests/unit/templates/PreviewPictures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace lumenfold::test {
namespace {

constexpr PixelSize cellSize{120, 90};

QString addressOf(int number)
{
    return QStringLiteral("https://files.example/%1").arg(number);
}

PreviewKey keyOf(int number)
{
    return {.address = addressOf(number), .version = {}};
}

std::vector<PreviewKey> keys(int first, int count)
{
    std::vector<PreviewKey> all;
    for (int number = first; number < first + count; ++number) {
        all.push_back(keyOf(number));
    }
    return all;
}

class TemplatePreviewsTest : public ::testing::Test {
protected:
    ~TemplatePreviewsTest() override
    {
        previews.reset();
        backgroundPool().waitForDone();
        // What the pool has made is taken by coroutines that are waiting for it.
        (void)waitFor([this] { return downloads.running().isEmpty(); });
        QCoreApplication::processEvents();
    }

    void make() { previews = std::make_unique<TemplatePreviews>(downloads, PreviewCache(folder.path())); }
    [[nodiscard]] bool areRunning(const QStringList &addresses)
    {
        return waitFor([&] { return downloads.running() == addresses; });
    }
    [[nodiscard]] bool hasArrived(int number)
    {
        return waitFor([&] { return !previews->picture(keyOf(number)).isNull(); });
    }
    [[nodiscard]] bool isAtRest()
    {
        return waitFor([&] { return previews->loads() == 0; });
    }

    const QByteArray png = fileOf(plainPicture({600, 450}), "png");
    QTemporaryDir folder;
    FakePreviewDownloads downloads;
    std::unique_ptr<TemplatePreviews> previews;
};

TEST(PreviewKeyTest, OnlyAddressesOfServersHavePictures)
{
    const auto keyFor = [](const char *address) {
        return previewKey({.id = QStringLiteral("1"), .previewUrl = QString::fromUtf8(address)});
    };
    for (const char *address : {"", "file:///etc/passwd", "ftp://files.example/a.png", "data:image/png;base64,AAAA",
                                "qrc:/lumenfold/symbols", "//files.example/a.png", "a.png", "http://", "https:///a.png",
                                "http://exa mple/", "javascript:alert(1)", "http://files.example:99999/"}) {
        EXPECT_EQ(keyFor(address), std::nullopt) << address;
    }
    EXPECT_EQ(previewKey({.id = QStringLiteral("1")}), std::nullopt);
    EXPECT_EQ(keyFor("https://files.example/a.png?v=1")->address, u"https://files.example/a.png?v=1");
}

TEST(PreviewKeyTest, NothingOfTheUserIsSentAlong)
{
    const auto key = previewKey({.id = QStringLiteral("1"),
                                 .previewUrl = QStringLiteral("https://me:secret@files.example/a.png#part"),
                                 .editedAt = QStringLiteral("2024")});
    ASSERT_TRUE(key);
    EXPECT_EQ(key->address, u"https://files.example/a.png");
    EXPECT_EQ(key->version, u"2024");
}

TEST_F(TemplatePreviewsTest, WhatIsWantedIsDownloadedAndScaled)
{
    make();
    QList<PreviewKey> arrived;
    QObject::connect(previews.get(), &TemplatePreviews::arrived, [&](const PreviewKey &key) { arrived.append(key); });
    previews->want(keys(1, 1), cellSize);
    ASSERT_TRUE(areRunning({addressOf(1)}));
    EXPECT_TRUE(previews->picture(keyOf(1)).isNull());
    downloads.end(addressOf(1), png);
    ASSERT_TRUE(hasArrived(1));
    EXPECT_EQ(previews->picture(keyOf(1)).size(), QSize(120, 90));
    EXPECT_EQ(arrived, QList{keyOf(1)});
    EXPECT_EQ(previews->loads(), 0u);
}

TEST_F(TemplatePreviewsTest, FewAtOnceAndTheMostUrgentFirst)
{
    make();
    previews->want(keys(1, 20), cellSize);
    ASSERT_TRUE(waitFor([&] { return downloads.running().size() == 4; }));
    EXPECT_EQ(previews->loads(), 4u);
    QStringList first = downloads.running();
    first.sort();
    EXPECT_EQ(first, QStringList({addressOf(1), addressOf(2), addressOf(3), addressOf(4)}));
    while (downloads.asked.size() < 20) {
        downloads.endAll(png);
        ASSERT_TRUE(waitFor([&] { return !downloads.running().isEmpty() || downloads.asked.size() == 20; }));
    }
    downloads.endAll(png);
    EXPECT_TRUE(waitFor([&] {
        downloads.endAll(png);
        return previews->loads() == 0;
    }));
    EXPECT_EQ(downloads.mostAtOnce(), 4);
    EXPECT_EQ(downloads.asked.size(), 20);
}

TEST_F(TemplatePreviewsTest, WhatIsNotWantedAnyMoreIsCancelled)
{
    make();
    previews->want(keys(1, 4), cellSize);
    ASSERT_TRUE(waitFor([&] { return downloads.running().size() == 4; }));
    previews->want(keys(4, 1), cellSize);
    EXPECT_EQ(downloads.running(), QStringList({addressOf(4)}));
    previews->want({}, cellSize);
    EXPECT_EQ(downloads.running(), QStringList());
    EXPECT_EQ(previews->loads(), 0u);
}

TEST_F(TemplatePreviewsTest, WhatComesFromDiskIsNotDownloaded)
{
    make();
    previews->want(keys(1, 1), cellSize);
    ASSERT_TRUE(areRunning({addressOf(1)}));
    downloads.end(addressOf(1), png);
    ASSERT_TRUE(hasArrived(1));
    make();
    previews->want(keys(1, 1), cellSize);
    ASSERT_TRUE(hasArrived(1));
    EXPECT_EQ(downloads.asked.size(), 1);
}

TEST_F(TemplatePreviewsTest, ABrokenFileOnDiskIsDownloadedAgain)
{
    PreviewCache(folder.path()).store(keyOf(1), png.first(png.size() / 2));
    make();
    previews->want(keys(1, 1), cellSize);
    ASSERT_TRUE(areRunning({addressOf(1)}));
    downloads.end(addressOf(1), png);
    ASSERT_TRUE(hasArrived(1));
    EXPECT_EQ(PreviewCache(folder.path()).find(keyOf(1)), png);
}

TEST_F(TemplatePreviewsTest, WhatIsNoPictureIsNeitherShownNorKept)
{
    make();
    previews->want(keys(1, 2), cellSize);
    ASSERT_TRUE(waitFor([&] { return downloads.running().size() == 2; }));
    downloads.end(addressOf(1), QByteArray("<html>Sorry</html>"));
    downloads.end(addressOf(2), std::nullopt);
    ASSERT_TRUE(isAtRest());
    EXPECT_TRUE(previews->picture(keyOf(1)).isNull());
    EXPECT_TRUE(previews->picture(keyOf(2)).isNull());
    EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::Files));
}

TEST_F(TemplatePreviewsTest, AFailureIsTriedAgainOnlyWhenFailuresAreForgotten)
{
    make();
    previews->want(keys(1, 1), cellSize);
    ASSERT_TRUE(areRunning({addressOf(1)}));
    downloads.end(addressOf(1), std::nullopt);
    ASSERT_TRUE(isAtRest());
    previews->want({}, cellSize);
    previews->want(keys(1, 1), cellSize);
    EXPECT_EQ(previews->loads(), 0u);
    previews->forgetFailures();
    previews->want(keys(1, 1), cellSize);
    ASSERT_TRUE(areRunning({addressOf(1)}));
    EXPECT_EQ(downloads.asked.size(), 2);
}

TEST_F(TemplatePreviewsTest, OtherBoundsMeanAnotherPictureAndTheOldOneUntilThen)
{
    make();
    previews->want(keys(1, 1), cellSize);
    ASSERT_TRUE(areRunning({addressOf(1)}));
    downloads.end(addressOf(1), png);
    ASSERT_TRUE(hasArrived(1));
    previews->want(keys(1, 1), {240, 180});
    EXPECT_EQ(previews->picture(keyOf(1)).size(), QSize(120, 90));
    EXPECT_TRUE(waitFor([&] { return previews->picture(keyOf(1)).size() == QSize(240, 180); }));
    EXPECT_EQ(downloads.asked.size(), 1);
}

TEST_F(TemplatePreviewsTest, MoreThanMemoryHoldsIsNotLoadedForEver)
{
    make();
    // Sixty megabytes; half of it has room.
    const PixelSize large{1000, 1000};
    const QByteArray picture = fileOf(plainPicture({1000, 1000}), "png");
    previews->want(keys(1, 15), large);
    ASSERT_TRUE(waitFor([&] {
        downloads.endAll(picture);
        return previews->loads() == 0;
    }));
    EXPECT_EQ(downloads.asked.size(), 15);
    EXPECT_TRUE(previews->picture(keyOf(1)).isNull());
    EXPECT_FALSE(previews->picture(keyOf(15)).isNull());
}

TEST_F(TemplatePreviewsTest, NobodyIsToldWhenItGoesInTheMiddle)
{
    make();
    previews->want(keys(1, 3), cellSize);
    ASSERT_TRUE(waitFor([&] { return downloads.running().size() == 3; }));
    downloads.end(addressOf(1), png);
    previews.reset();
    EXPECT_EQ(downloads.running(), QStringList());
}

TEST_F(TemplatePreviewsTest, WithoutACacheEverythingIsDownloaded)
{
    previews = std::make_unique<TemplatePreviews>(downloads, std::nullopt);
    previews->want(keys(1, 1), cellSize);
    ASSERT_TRUE(areRunning({addressOf(1)}));
    downloads.end(addressOf(1), png);
    ASSERT_TRUE(hasArrived(1));
}

} // namespace
} // namespace lumenfold::test
