/*
 * Sounds are read from a small pack and played on a fake kit that records every channel call in
 * order, and the tests check that record. A sound copies its bytes when initialized, and its first
 * play turns them into a kit stream, which later calls act on. What reaches the channel is the
 * sound's own volume scaled by its group's. Group volumes are shared by all sounds, so the fixture
 * sets the ones it uses before and after each test.
 */
#include "engine/media/CKSound.h"

#include <memory>

#include "MediaFixture.h"

namespace {

class SoundTest : public FakeKitTest {
  protected:
    // Group volumes are static and outlive a test. Starting from 100 makes a sound's own volume
    // arrive at the channel unchanged unless the test lowers its group.
    SoundTest() {
        SubFileBuilder sub(false);
        sub.AddEntry("/Sounds/Click", 2, PackBytes(64, 1));
        sub.AddEntry("/Sounds/Music", 2, PackBytes(128, 2));
        pack = std::make_unique<OpenedPack>(sub);
        CKSound::SetGroupVolume(SoundGroupEffects, 100);
        CKSound::SetGroupVolume(SoundGroupMusic, 100);
    }
    ~SoundTest() override {
        CKSound::SetGroupVolume(SoundGroupEffects, 0);
        CKSound::SetGroupVolume(SoundGroupMusic, 0);
    }

    // The channel calls of one kind, in order.
    std::vector<FakeChannelCall> Calls(FakeChannelOp op) const {
        // The result is a copy, so it stays valid when the kit's records are cleared afterwards.
        std::vector<FakeChannelCall> out;
        for (const FakeChannelCall& c : kit.channelCalls) {
            if (c.op == op) out.push_back(c);
        }
        return out;
    }

    std::unique_ptr<OpenedPack> pack;
};

TEST_F(SoundTest, BytesAreCopiedAndTheStreamIsMadeAtTheFirstPlay) {
    CKSound s;
    s.Initialize(u"/Sounds/Click", SoundGroupEffects, false, 255, false);
    EXPECT_TRUE(s.IsLoaded());
    EXPECT_EQ(s.GetVolume(), 100) << "255 keeps the volume";
    EXPECT_EQ(s.GetSize(), 64u);
    pack->Close();  // the sound holds its own copy
    // Loading bytes does not touch the kit; no stream exists until something plays.
    EXPECT_TRUE(Calls(FakeChannelOp::Load).empty());

    // There is no channel to pan yet, so the value is kept and sent once Play has started one.
    // That gives three calls: load, play, set panning.
    s.SetPanning(-40);
    s.Play();
    ASSERT_EQ(Calls(FakeChannelOp::Load).size(), 1u);
    ASSERT_EQ(kit.channelCalls.size(), 3u);
    EXPECT_EQ(kit.channelCalls[1].op, FakeChannelOp::Play);
    EXPECT_EQ(kit.channelCalls[1].value, 100);
    EXPECT_FALSE(kit.channelCalls[1].loop);
    EXPECT_EQ(kit.channelCalls[2].op, FakeChannelOp::SetPanning) << "pan follows the play";
    EXPECT_EQ(kit.channelCalls[2].value, -40);
    EXPECT_TRUE(s.IsPlaying());

    // Playing again restarts on the same stream.
    s.Play();
    EXPECT_EQ(Calls(FakeChannelOp::Load).size(), 1u);
    EXPECT_EQ(Calls(FakeChannelOp::Play).size(), 2u);

    // A freed stream is made again and plays from its start.
    s.FreeStream();
    // The channel is stopped and its stream freed, but the copied bytes stay. The next play can
    // load them again although the pack is closed.
    EXPECT_EQ(Calls(FakeChannelOp::Stop).size(), 1u);
    EXPECT_EQ(Calls(FakeChannelOp::Free).size(), 1u);
    EXPECT_TRUE(s.IsLoaded());
    s.Play();
    EXPECT_EQ(Calls(FakeChannelOp::Load).size(), 2u);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(SoundTest, GroupVolumesScaleEverySoundOfTheGroup) {
    CKSound music, effect, other;
    music.Initialize(u"/Sounds/Music", SoundGroupMusic, true, 100, true);
    effect.Initialize(u"/Sounds/Click", SoundGroupEffects, false, 60, true);
    other.Initialize(u"/Sounds/Click", SoundGroupDefault, false, 100, true);
    EXPECT_EQ(CKSound::GetGroupVolume(SoundGroupDefault), 100);

    CKSound::SetGroupVolume(SoundGroupMusic, 50);
    // A group at 0 doesn't keep its sounds from starting: the effect below plays at volume 0, so
    // raising the group later makes it heard without a new play.
    CKSound::SetGroupVolume(SoundGroupEffects, 0);
    music.Play();
    effect.Play();
    other.Play();
    auto plays = Calls(FakeChannelOp::Play);
    ASSERT_EQ(plays.size(), 3u);
    // The sound's volume times the group's, over 100: 100 * 50 / 100 = 50. The default group was
    // not changed and passes 100 on.
    EXPECT_EQ(plays[0].value, 50);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(plays[1].value, 0) << "effects at 0 are mute";
    EXPECT_EQ(plays[2].value, 100);

    kit.ClearRecords();
    CKSound::SetGroupVolume(SoundGroupEffects, 80);
    auto sets = Calls(FakeChannelOp::SetVolume);
    ASSERT_EQ(sets.size(), 1u) << "only the effects group changes";
    // The effect's own 60 was kept while its group was at 0, so the new level gives 80 * 60 / 100
    // = 48.
    EXPECT_EQ(sets[0].value, 80 * 60 / 100);

    // Both kinds of volume are capped at 100, each before they are multiplied, so the channel
    // can't be sent more than 100.
    CKSound::SetGroupVolume(SoundGroupMusic, 150);
    EXPECT_EQ(CKSound::GetGroupVolume(SoundGroupMusic), 100);
    music.SetVolume(300);
    EXPECT_EQ(music.GetVolume(), 100);
    EXPECT_EQ(Calls(FakeChannelOp::SetVolume).back().value, 100);
}

TEST_F(SoundTest, PauseResumeAndFocusChanges) {
    // The three stand for the states a focus change can meet: a running channel, a stream that
    // exists but is stopped, and a sound that has no stream yet.
    CKSound playing, stopped, neverPlayed;
    playing.Initialize(u"/Sounds/Music", SoundGroupMusic, true, 100, true);
    stopped.Initialize(u"/Sounds/Click", SoundGroupEffects, false, 100, true);
    neverPlayed.Initialize(u"/Sounds/Click", SoundGroupEffects, false, 100, true);
    playing.Play();
    stopped.Play();
    stopped.Stop();

    playing.Pause();
    EXPECT_FALSE(playing.IsPlaying()) << "a paused channel is not playing";
    playing.Resume();
    EXPECT_TRUE(playing.IsPlaying());
    // Resume also starts a stopped stream.
    stopped.Resume();
    EXPECT_TRUE(stopped.IsPlaying());
    // Stopped again because the resume above started it; PauseAll must find it not playing.
    stopped.Stop();

    // Drops the two resumes made by hand above, which would otherwise be counted with the one from
    // ResumeAll.
    kit.ClearRecords();
    CKSound::PauseAll();
    EXPECT_FALSE(playing.IsPlaying());
    CKSound::ResumeAll();
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_FALSE(stopped.IsPlaying()) << "it was not playing when focus went";
    auto resumes = Calls(FakeChannelOp::Resume);
    // PauseAll notes which sounds were playing, and ResumeAll resumes just those. Resuming every
    // stream would start the stopped sound, since Resume does that too.
    ASSERT_EQ(resumes.size(), 1u);
}

TEST_F(SoundTest, FadesSlideTheVolumeAndNeverStopTheChannel) {
    CKSound s;
    s.Initialize(u"/Sounds/Music", SoundGroupMusic, true, 80, true);
    CKSound::SetGroupVolume(SoundGroupMusic, 50);
    s.FadeIn(2.0f);
    EXPECT_TRUE(Calls(FakeChannelOp::Play).empty()) << "a fade does not start playing";
    s.Play();
    kit.ClearRecords();
    s.FadeIn(1.5f);
    ASSERT_EQ(kit.channelCalls.size(), 2u);
    EXPECT_EQ(kit.channelCalls[0].op, FakeChannelOp::SetVolume);
    // The volume drops to 0 first and then slides up to 80 * 50 / 100 = 40. In the other order the
    // set volume would come after the slide and undo it.
    EXPECT_EQ(kit.channelCalls[0].value, 0);
    EXPECT_EQ(kit.channelCalls[1].op, FakeChannelOp::SlideTo);
    EXPECT_EQ(kit.channelCalls[1].value, 40);
    EXPECT_FLOAT_EQ(kit.channelCalls[1].seconds, 1.5f);

    kit.ClearRecords();
    s.FadeOut(0.5f);
    ASSERT_EQ(kit.channelCalls.size(), 2u);
    // Fading out begins from the full scaled volume, not from wherever an earlier fade had got to.
    EXPECT_EQ(kit.channelCalls[0].value, 40);
    EXPECT_EQ(kit.channelCalls[1].value, 0);
    // A faded-out sound keeps its channel at volume 0; ending it takes a separate Stop.
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(SoundTest, SilentKitAndMissingResourcesDoNothing) {
    CKSound missing;
    missing.Initialize(u"/Sounds/Nowhere", SoundGroupEffects, false, 100, true);
    EXPECT_EQ(log.Count(u"CKSound::Initialize: resource /Sounds/Nowhere doesn't exist"), 1);
    EXPECT_FALSE(missing.IsLoaded());
    missing.Play();
    EXPECT_FALSE(missing.IsPlaying());

    kit.ScriptSilent(true);
    CKSound s;
    s.Initialize(u"/Sounds/Click", SoundGroupEffects, false, 100, true);
    // Bytes are copied even when the kit is silent, so being loaded says nothing about whether the
    // sound can be heard.
    EXPECT_TRUE(s.IsLoaded());
    s.Play();
    s.Resume();
    s.FadeIn(1);
    s.SetVolume(20);
    s.Pause();
    CKSound::PauseAll();
    CKSound::ResumeAll();
    EXPECT_FALSE(s.IsPlaying());
    // The volume is stored in the sound itself, so it changes although no channel takes it.
    EXPECT_EQ(s.GetVolume(), 20);
    EXPECT_TRUE(kit.channelCalls.empty());
}

TEST_F(SoundTest, UndecodableBytesGiveASoundThatStaysQuiet) {
    CKSound s;
    s.Initialize(u"/Sounds/Click", SoundGroupEffects, false, 100, true);
    kit.ScriptDecodeFailure(true);
    s.Play();
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
    // The first failure is remembered: the second play neither decodes nor logs again. Font pages
    // differ here, as they are tried again at each draw.
    EXPECT_EQ(log.CountContaining(u"CKSound::CreateStream: Can't decode"), 1);
    EXPECT_TRUE(kit.channelCalls.empty());
}

}  // namespace
