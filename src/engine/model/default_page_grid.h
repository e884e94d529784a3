#pragma once

// The page grid that new layers take: kept with the preferences in the
// object-defaults image.

namespace vorrel {

class PageGrid;

PageGrid& DefaultPageGrid();

}  // namespace vorrel
