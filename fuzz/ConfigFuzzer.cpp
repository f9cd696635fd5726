// Feeds arbitrary text to the Config.xml reader and asks for what the game asks for.

#include <cstdint>
#include <string_view>

#include "engine/config/CKXMLConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!CKXMLConfig::InitializeFromText(text, "de")) return 0;
    CKXMLConfig::GetHeader();
    for (const TextEntry& entry : CurrentLocale->texts)
        CKXMLConfig::GetTranslation(entry.id, entry.idx);
    CKXMLConfig::GetTranslation("MainMenu", 0);
    for (std::int32_t when = 0; when < 2; ++when) {
        const std::int32_t n = CKXMLConfig::CountLogos(when);
        for (std::int32_t i = 0; i <= n; ++i)
            CKXMLConfig::GetLogo(when, i);
    }
    return 0;
}
