#include "device/window/Screenshot.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "device/Gl.h"

namespace device {

bool writeScreenshot(const std::string& path, int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        *error = "the window has no pixels";
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(rowBytes * static_cast<std::size_t>(height));
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL gives the bottom row first; the PNG wants the top row first. The picture is opaque.
    std::vector<unsigned char> image(pixels.size());
    for (int y = 0; y < height; ++y) {
        const unsigned char* from = pixels.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        unsigned char* to = image.data() + static_cast<std::size_t>(y) * rowBytes;
        for (std::size_t i = 0; i < rowBytes; i += 4) {
            to[i] = from[i];
            to[i + 1] = from[i + 1];
            to[i + 2] = from[i + 2];
            to[i + 3] = 255;
        }
    }
    // Encoded in memory and written with every step checked: the encoder's own file writer
    // reports success on a full disk and leaves a truncated picture.
    std::vector<unsigned char> png;
    const auto append = [](void* to, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(to)->insert(static_cast<std::vector<unsigned char>*>(to)->end(), bytes,
                                                             bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, image.data(), static_cast<int>(rowBytes))) {
        *error = "cannot encode the picture for " + path;
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file && std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    int why = errno;
    if (file && std::fclose(file) != 0 && written) {
        written = false;
        why = errno;
    }
    if (!written) *error = "cannot write " + path + ": " + std::strerror(why);
    return written;
}

}  // namespace device
