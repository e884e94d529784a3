#pragma once

// The engine side of the script Editor of a document window: what the view
// controller and the document ask of it. The Editor view implements it.

#include "view/partner_view.h"

namespace vorrel {

class EditViewBase : public PartnerView {};

}  // namespace vorrel
