// Feeds any bytes to the automation bridge's request decoder and to a
// session, as a client of the local socket may send them: nothing may
// crash or hang, a request that decodes encodes back to the same bytes, and
// every answer is a well-formed reply.
#include "engine/app/automation_message.h"
#include "engine/app/automation_session.h"

#include "fuzz_support.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace vorrel;

using fuzz::Check;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartHeadlessApplication(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (const std::optional<AutomationRequest> request = AutomationRequest::Decode(bytes))
    Check(request->Encode() == bytes);
  AutomationReply::Decode(bytes);
  // No class is registered here: every request gets an error reply.
  AutomationSession session;
  const std::optional<AutomationReply> reply = AutomationReply::Decode(session.Answer(bytes));
  Check(reply.has_value() && !reply->ok);
  return 0;
}
