#pragma once

// How many page tiles a layer's page grid may have in all. Every render of
// the whole diagram (the clipboard's, the exports', printing, the page
// images of HTML output) walks the tiles, so their number must stay bounded
// whatever extent a damaged or crafted file gives: far beyond any real
// diagram's pages, and the grid fitted to an extent that needs more tiles of
// its page size takes tiles of a whole multiple of that size instead.

namespace vorrel {

inline constexpr int kMostPageGridTiles = 1 << 14;

}  // namespace vorrel
