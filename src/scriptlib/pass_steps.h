#pragma once

// The reset of the scanner's statement state between the passes.

namespace scrib {

// Statement state, include depth and choice counters back to the start of a pass.
void ResetPassState();

}  // namespace scrib
