#pragma once
// SaveAds: the ads save file, written from an Adcaller.
#include <optional>
#include <string>

#include "game/progress/DataAds.h"
#include "game/progress/SaveFile.h"

namespace game {

class SaveAds {
public:
    static constexpr const char* fileName = "/yth545rreEEF.sfr";

    static std::string path(engine::Platform& runtime) { return saveFile::path(runtime, fileName); }

    template <class C>
    static void SavePlayer(C& adsActive) {
        DataAds record;
        record.numAnuncio = adsActive.numAnuncio;
        saveFile::save(adsActive.runtime(), path(adsActive.runtime()), record);
    }

    // Nothing, and no log line, when the file is absent.
    static std::optional<DataAds> LoadPlayer(engine::Platform& runtime);
};

}  // namespace game
