#pragma once

// The engine side of the Analyzer view of a document window: what the view
// controller asks of it. The Analyzer view implements it.

#include "view/partner_view.h"

namespace vorrel {

class AnalyzerBase : public PartnerView {};

}  // namespace vorrel
