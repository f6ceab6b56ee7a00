// Bytes as a monitor's colour profile arrives from the X server (its
// _ICC_PROFILE property), turned into the display's light as the program
// turns them, and a ring's edge pixels looked up in it.
#include "images/displaylight.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray profile(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<images::DisplayLight> light = images::DisplayLight::fromProfile(profile)) {
        for (int i = 0; i <= 64; ++i)
            static_cast<void>(light->pixelFor(i / 64.0));
        static_cast<void>(light->isGrey());
        static_cast<void>(light->description());
    }
    return 0;
}
