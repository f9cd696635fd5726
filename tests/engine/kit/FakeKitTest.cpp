// The test kit: what it records and how its script drives the loop.

#include <gtest/gtest.h>

#include <vector>

#include "engine/kit/FakeKit.h"

namespace {

// Builds only the start of a PNG: signature, header chunk length and tag, then the sizes with the
// highest byte first, so 64 becomes 00 00 00 40. There is no checksum or pixel data, so these
// bytes suit the fake kit but not a real decoder.
std::vector<unsigned char> Png(int w, int h) {
    std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                    0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (int v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back((v >> shift) & 0xFF);
    // Completes the 13 bytes announced above: 8 bits per channel, colour type 6 (RGBA), then the
    // compression, filter and interlace fields.
    b.insert(b.end(), {8, 6, 0, 0, 0});
    return b;
}

TEST(FakeKit, RecordsQuadsAndKnowsTextureSizes) {
    FakeKit kit;
    std::vector<unsigned char> png = Png(64, 32);
    // Only the middle flag is set, and the two queries below tell it apart: greyscale is on,
    // 32-bit is off.
    KitTexture texture = kit.Texture_LoadFromMemory(png.data(), png.size(), false, true, false);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(kit.Texture_GetWidth(texture), 64);
    EXPECT_EQ(kit.Texture_GetHeight(texture), 32);
    EXPECT_TRUE(kit.TextureGreyscale(texture));
    EXPECT_FALSE(kit.TextureBits32(texture));

    KitQuad quad;
    quad.texture = texture;
    quad.v[2].x = 64;
    quad.v[2].colour = 0x80FF0000;
    kit.Gfx_RenderQuad(quad);
    ASSERT_EQ(kit.quads.size(), 1u);
    EXPECT_EQ(kit.quads[0].texture, texture);
    EXPECT_EQ(kit.quads[0].v[2].colour, 0x80FF0000u);
    // The test never sets a blend mode, so this checks the default of a new quad.
    EXPECT_EQ(kit.quads[0].blend, KitBlendDefault);

    kit.Texture_Free(texture);
    // A freed handle answers with size 0.
    EXPECT_EQ(kit.Texture_GetWidth(texture), 0);
    kit.ScriptDecodeFailure(true);
    // The same bytes loaded above, so the refusal comes from the script alone.
    EXPECT_EQ(kit.Texture_LoadFromMemory(png.data(), png.size(), true, false, false), 0u);
    std::vector<unsigned char> junk = {1, 2, 3};
    // The scripted failure has to be lifted first, or the junk would be refused for the wrong
    // reason.
    kit.ScriptDecodeFailure(false);
    EXPECT_EQ(kit.Texture_LoadFromMemory(junk.data(), junk.size(), true, false, false), 0u);
}

TEST(FakeKit, ChannelStateFollowsTheRealKitsRules) {
    FakeKit kit;
    unsigned char bytes[4] = {1, 2, 3, 4};
    KitStream stream = kit.Stream_LoadFromMemory(bytes, sizeof bytes);
    ASSERT_NE(stream, 0u);
    EXPECT_FALSE(kit.Channel_IsPlaying(stream));
    kit.Channel_Resume(stream);  // resuming a stream that never played starts it
    EXPECT_TRUE(kit.Channel_IsPlaying(stream));
    KitChannel channel = kit.Stream_Play(stream, true, 70);
    // The channel handle is the stream's own, so calls through either one reach the same state.
    EXPECT_EQ(channel, stream);
    kit.Channel_Pause(channel);
    EXPECT_FALSE(kit.Channel_IsPlaying(channel));
    EXPECT_TRUE(kit.ChannelState(channel).paused);
    kit.Channel_Resume(channel);
    kit.Channel_SlideTo(channel, 0.5f, 0);
    EXPECT_TRUE(kit.Channel_IsPlaying(channel));  // a slide to 0 keeps it playing
    // The volume reads 0 straight after the call, although the slide was given half a second.
    EXPECT_EQ(kit.ChannelState(channel).volume, 0);

    std::vector<FakeChannelOp> ops;
    for (const FakeChannelCall& call : kit.channelCalls)
        ops.push_back(call.op);
    // Only calls that act on a channel are recorded; the IsPlaying and ChannelState queries
    // between them leave no entry. The indexes 2 (Play) and 5 (SlideTo) used below rely on this
    // order.
    EXPECT_EQ(ops, (std::vector<FakeChannelOp>{FakeChannelOp::Load, FakeChannelOp::Resume,
                                               FakeChannelOp::Play, FakeChannelOp::Pause,
                                               FakeChannelOp::Resume, FakeChannelOp::SlideTo}));
    EXPECT_EQ(kit.channelCalls[2].value, 70);
    EXPECT_TRUE(kit.channelCalls[2].loop);
    EXPECT_FLOAT_EQ(kit.channelCalls[5].seconds, 0.5f);

    FakeKit silent;
    silent.ScriptSilent(true);
    EXPECT_TRUE(silent.Sound_IsSilent());
    // The same bytes gave a stream on the kit above; a silent kit returns the null handle.
    EXPECT_EQ(silent.Stream_LoadFromMemory(bytes, sizeof bytes), 0u);
}

TEST(FakeKit, StartRunsScriptedFramesWithOneFramesWheelAndChar) {
    FakeKit kit;
    std::vector<int> wheels;
    std::vector<char16_t> chars;
    std::vector<bool> leftHeld;
    kit.System_SetStateFunc(KitFuncState::Frame, [&] {
        wheels.push_back(kit.Input_GetMouseWheel());
        chars.push_back(kit.Input_GetChar());
        leftHeld.push_back(kit.Input_GetKeyState(KitKeyLButton));
        // Returning true ends the loop, here on the third frame.
        return wheels.size() == 3;
    });
    int renders = 0;
    kit.System_SetStateFunc(KitFuncState::Render, [&] {
        ++renders;
        return false;
    });
    kit.ScriptBeforeFrame([&](int frame) {
        // Input is scripted once, before the first frame. The wheel and the character are gone by
        // the next frame, while the key stays down because nothing releases it.
        if (frame == 0) {
            kit.ScriptWheel(-2);
            kit.ScriptChar(u'x');
            kit.ScriptKey(KitKeyLButton, true);
        }
    });
    EXPECT_TRUE(kit.System_Start());
    EXPECT_EQ(wheels, (std::vector<int>{-2, 0, 0}));
    EXPECT_EQ(chars, (std::vector<char16_t>{u'x', 0, 0}));
    EXPECT_EQ(leftHeld, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(renders, 2);  // the last frame ended the loop
    // Three frames of 16 ms each.
    EXPECT_NEAR(kit.Timer_GetTime(), 0.048f, 1e-5);
}

TEST(FakeKit, VideoModeAnswersAreTakenInTurnAndRecordTheState) {
    FakeKit kit;
    // Each check takes the next answer in order; the third check finds none left and succeeds.
    kit.ScriptVideoModeAnswers({false, true});
    kit.System_SetStateInt(KitIntState::Width, 1280);
    kit.System_SetStateInt(KitIntState::Height, 800);
    EXPECT_FALSE(kit.System_CheckVideoMode());
    kit.System_SetStateBool(KitBoolState::Windowed, false);
    EXPECT_TRUE(kit.System_CheckVideoMode());
    EXPECT_TRUE(kit.System_CheckVideoMode());  // answers ran out
    ASSERT_EQ(kit.videoModeChecks.size(), 3u);
    EXPECT_EQ(kit.videoModeChecks[0].width, 1280);
    // Windowed was not set before the first check, so this is the default. Each entry keeps the
    // state as it was at its own check, unaffected by the later change.
    EXPECT_TRUE(kit.videoModeChecks[0].windowed);
    EXPECT_FALSE(kit.videoModeChecks[1].windowed);
    // The screen size is fixed once the window exists.
    EXPECT_TRUE(kit.System_Initiate());
    // The new width is ignored without an error, and the old value stays readable.
    kit.System_SetStateInt(KitIntState::Width, 640);
    EXPECT_EQ(kit.System_GetStateInt(KitIntState::Width), 1280);
}

}  // namespace
