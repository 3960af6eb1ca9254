/*
 * Keeps pictures in memory under names made from a key, for as long as a handle refers to them.
 * Adding returns a handle, finding returns another to the same entry, and the entry goes when the
 * last one is reset or destroyed. Reading pixels by name takes no hold, so it gives null once the
 * picture has gone. An Image takes a hold of its own when its sprite is set, which the last test
 * follows through to the draw list.
 */
#include "engine/render/runtime_pictures.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace {

// Builds side * side equal pixels of four bytes each, the exact size that add demands. The red
// value is what tells one picture from another.
eng::PictureData squarePicture(int side, unsigned char red) {
    eng::PictureData data;
    data.width = data.height = side;
    for (int i = 0; i < side * side; ++i)
        data.rgba.insert(data.rgba.end(), {red, 10, 20, 255});
    return data;
}

TEST(RuntimePictures, APictureLivesWhileAHandleDoes) {
    eng::RuntimePictures pictures;
    eng::PictureHandle handle = pictures.add("me", squarePicture(4, 200));
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle.name(), "picture:me");
    ASSERT_NE(pictures.pixels("picture:me"), nullptr);
    EXPECT_EQ(pictures.pixels("picture:me")->width, 4);
    // Lookup takes the full name with its prefix, while add takes the bare key. The result is a
    // handle that holds the picture just as the first one does.
    eng::PictureHandle second = pictures.find("picture:me");
    handle.reset();
    EXPECT_NE(pictures.pixels("picture:me"), nullptr) << "the second handle still holds it";
    second.reset();
    EXPECT_EQ(pictures.pixels("picture:me"), nullptr);
    EXPECT_FALSE(pictures.find("picture:me"));
    EXPECT_EQ(pictures.liveCount(), 0u);
}

TEST(RuntimePictures, ReplacingKeepsTheNameAndChangesTheSerial) {
    eng::RuntimePictures pictures;
    eng::PictureHandle first = pictures.add("friend-1", squarePicture(2, 1));
    // The name stays the same when a picture is replaced, so the serial, written through the
    // second argument, is what shows that the pixels have changed.
    std::uint64_t before = 0, after = 0;
    pictures.pixels(first.name(), &before);
    eng::PictureHandle second = pictures.add("friend-1", squarePicture(3, 2));
    pictures.pixels(first.name(), &after);
    EXPECT_NE(before, after);
    // Both handles see the new pixels: views of the name show the new picture.
    EXPECT_EQ(first.data()->width, 3);
    EXPECT_EQ(second.data()->rgba[0], 2);
    // The old pixels are not kept for the first handle: both handles share one entry.
    EXPECT_EQ(pictures.liveCount(), 1u);
}

TEST(RuntimePictures, ReleasedNamesDoNotPileUp) {
    eng::RuntimePictures pictures;
    for (int i = 0; i < 1000; ++i)
        pictures.add("passing-" + std::to_string(i),
                     squarePicture(1, 0));  // handle dropped at once
    eng::PictureHandle kept = pictures.add("kept", squarePicture(1, 0));
    // This would be 1001 if released entries stayed behind.
    EXPECT_EQ(pictures.liveCount(), 1u);
    EXPECT_TRUE(pictures.find("picture:kept"));
}

TEST(RuntimePictures, BadPixelsAreRefused) {
    struct Case {
        const char* what;
        int width, height;
        std::size_t bytes;
    };
    // The byte count must be width * height * 4. A 4 x 4 picture needs 64 bytes, so 60 is short,
    // and a 2 x 2 one needs 16, so 17 is one over. The negative case has the bytes that its size
    // would need without the sign, and the oversized one has the right count, so there the side
    // length alone is the reason to refuse.
    const Case cases[] = {
        {"no size", 0, 0, 0},
        {"negative", -2, 2, 16},
        {"too few bytes", 4, 4, 60},
        {"too many bytes", 2, 2, 17},
        {"too big", eng::RuntimePictures::kMaxSide + 1, 1,
         (eng::RuntimePictures::kMaxSide + 1) * 4u},
    };
    eng::RuntimePictures pictures;
    for (const Case& c : cases) {
        eng::PictureData data;
        data.width = c.width;
        data.height = c.height;
        data.rgba.assign(c.bytes, 0);
        EXPECT_FALSE(pictures.add("bad", data)) << c.what;
    }
    // A refused picture must leave no entry under its key.
    EXPECT_EQ(pictures.liveCount(), 0u);
}

TEST(RuntimePictures, KeysFromOutsideMakeNoPaths) {
    // Each slash turns into an underscore while dots stay, so the key cannot name a directory.
    EXPECT_EQ(eng::RuntimePictures::nameFor("../etc/passwd"), "picture:.._etc_passwd");
    EXPECT_EQ(eng::RuntimePictures::nameFor("fb-100_2.x"), "picture:fb-100_2.x");
}

TEST(RuntimePictures, AnImageDrawsThePictureAndHoldsIt) {
    eng::World world;
    eng::PictureHandle made = world.pictures().add("me", squarePicture(2, 9));
    eng::GameObject* object = world.createUIObject("Portrait");
    auto* image = object->addComponent<eng::Image>();
    image->setSprite(made.name());
    // From here the image is the sole holder, so the next check depends on the hold it took in
    // setSprite.
    made.reset();
    // The image keeps it alive while it shows it.
    ASSERT_NE(world.pictures().pixels("picture:me"), nullptr);
    eng::DrawList list;
    image->appendDraw(list, 1);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].kind, eng::DrawCommand::Kind::Sprite);
    EXPECT_EQ(list.commands[0].texture, "picture:me");
    // The draw list carries a pointer to the registry, so whoever paints it can look up the
    // picture names in its commands.
    EXPECT_EQ(world.drawList().pictures, &world.pictures());
    // Changing the sprite gives up the last hold, and the picture goes at once, without a frame in
    // between.
    image->setSprite("ui/badge");
    EXPECT_EQ(world.pictures().pixels("picture:me"), nullptr);
    // A picture that is gone draws as a plain box.
    image->setSprite("picture:me");
    list.clear();
    image->appendDraw(list, 1);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].kind, eng::DrawCommand::Kind::Rect);
}

}  // namespace
