#include "audio/KTAudioPlayer.h"

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSURL.h"

NS_DEFINE_CLASS(KTAudioPlayer, NSObject, { cls.addProperty("player", &KTAudioPlayer::setPlayer); })

namespace {

// Class-level state, touched by sharedInstance() alone and never cleared.
uint8_t sharedInstanceCreated = 0;
Strong<KTAudioPlayer> sharedInstanceReference;  // owned

}  // namespace

Strong<KTAudioPlayer> KTAudioPlayer::sharedInstance() {
  if (!sharedInstanceCreated) {
    // The flag goes up before the instance exists.
    sharedInstanceCreated = 1;
    auto made = alloc<KTAudioPlayer>();
    sharedInstanceReference =
        made ? std::dynamic_pointer_cast<KTAudioPlayer>(made->init()) : nullptr;
  }
  return sharedInstanceReference;
}

void KTAudioPlayer::playSoundWithFile(const std::string& file, const std::string& type,
                                      int32_t loop) {
  std::string path = NSBundle::mainBundle()->pathForResource(file, type);
  // A missing resource gives an empty path, hence no URL and no player: it goes the way of a
  // file that does not decode.
  Strong<NSURL> url = NSURL::fileURLWithPath(path);
  auto made = alloc<AVAudioPlayer>();
  Strong<AVAudioPlayer> player = made ? made->initWithContentsOfURL(url, nullptr) : nullptr;
  // Storing it releases the previous audio player, whose sound stops here.
  ivars_.player = std::move(player);
  if (auto& stored = ivars_.player) {
    stored->setNumberOfLoops(loop);
    stored->setDelegate(selfAs<KTAudioPlayer>());
    stored->play();
  }
}

void KTAudioPlayer::setPlayer(const Strong<AVAudioPlayer>& player) {
  // shared_ptr assignment takes the new value before it releases the old, so storing the
  // value already held keeps it.
  ivars_.player = player;
}
