#pragma once

// The engine side of the Data view of a document window: what the view
// controller asks of it. The Data view implements it.

#include "view/partner_view.h"

namespace vorrel {

class DataViewBase : public PartnerView {};

}  // namespace vorrel
