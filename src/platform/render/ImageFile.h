// What can be told of a PNG or JPEG file without decoding it.
#pragma once

#include <string_view>

namespace veldrane {

struct ImageFile {
    bool isPng = false;
    int width = 0;
    int height = 0;

    // Throws for any other kind of file, a size that no Image can have, and a PNG that is cut short or fails a
    // checksum.
    static ImageFile Inspect(std::string_view bytes);
};

}  // namespace veldrane
