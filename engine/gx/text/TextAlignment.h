#pragma once
// Where text sits inside a label's box.

namespace gx {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

} // namespace gx
