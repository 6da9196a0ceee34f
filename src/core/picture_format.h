// The formats a picture is written in.
#pragma once

namespace morrowlin {

enum class PictureFormat {
  Bitmap,  // the uncompressed 24-bit bitmap file
  Png,
};

}  // namespace morrowlin
