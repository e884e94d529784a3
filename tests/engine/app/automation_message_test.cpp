// The automation bridge's messages and sessions: requests and replies read
// back as written, any other bytes are refused whole, and a session makes,
// calls and releases objects by their handles and answers every error.

#include "engine/app/application_lock.h"
#include "engine/app/automation_message.h"
#include "engine/app/automation_session.h"
#include "engine/app/class_factory.h"
#include "engine/platform/automation_object.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>

namespace vorrel::test {

// A class for the sessions to make: it counts its living instances and
// hands out a second object it owns.
class Counter : public AutomationObject {
  Q_OBJECT

 public:
  // The invokable constructor lets Qt create the class through its meta object, which is what the
  // fixture hands to the factory. Children count as living too.
  Q_INVOKABLE Counter() : m_dispatcher(this, kTable) { ++living; }
  ~Counter() override { --living; }
  const AutomationDispatcher& GetDispatcher() const override { return m_dispatcher; }

  // The second parameter is a short, so the tests can send 40000, which fits an int but not this
  // parameter.
  Q_INVOKABLE int Add(int a, short b) { return a + b; }
  // The value is taken by reference, so it comes back among the reply's out values, even though it
  // is not changed here.
  Q_INVOKABLE bool Keep(int& value) { return value > 0; }
  // The child is made at the first call, also when give is false, and kept, so repeated calls hand
  // out the same object until DropChild.
  Q_INVOKABLE QObject* Child(bool give) {
    if (!m_child) m_child = std::make_unique<Counter>();
    return give ? m_child.get() : nullptr;
  }
  // Destroys the child while a session may still hold a handle for it, which is the case the
  // session test needs.
  Q_INVOKABLE void DropChild() { m_child.reset(); }
  Q_INVOKABLE QString Big(int size) { return QString(size, u'x'); }

  // Shared by all instances, so a test expects it back at 0 once its sessions have let go of their
  // objects.
  static inline int living = 0;

 private:
  // The tests call by these numbers as well as by name, so both have to stay in step with the
  // calls below.
  static constexpr std::array<DispatchEntry, 5> kTable{
      {{1, "Add"}, {2, "Keep"}, {3, "Child"}, {4, "DropChild"}, {5, "Big"}}};
  AutomationDispatcher m_dispatcher;
  // Owned by this object and not by the session, so releasing the child's handle must not delete
  // it.
  std::unique_ptr<Counter> m_child;
};

namespace {

// This and the next three helpers fill in the fields their operation uses and leave the others at
// their defaults.
AutomationRequest Create(const QString& progId) {
  AutomationRequest request;
  request.operation = AutomationRequest::kCreate;
  request.progId = progId;
  return request;
}

AutomationRequest CallByName(quint32 handle, const QString& name, const QVariantList& arguments = {}) {
  AutomationRequest request;
  request.operation = AutomationRequest::kCallByName;
  request.handle = handle;
  request.name = name;
  request.arguments = arguments;
  return request;
}

AutomationRequest CallById(quint32 handle, qint32 id, const QVariantList& arguments = {}) {
  AutomationRequest request;
  request.operation = AutomationRequest::kCallById;
  request.handle = handle;
  request.dispatchId = id;
  request.arguments = arguments;
  return request;
}

AutomationRequest Release(quint32 handle) {
  AutomationRequest request;
  request.operation = AutomationRequest::kRelease;
  request.handle = handle;
  return request;
}

// The tests read 0 as "no object", for example when Child is asked for nothing.
quint32 HandleOf(const AutomationReply& reply) { return reply.result.value<AutomationHandle>().value; }

TEST(AutomationMessage, RequestsAndRepliesReadBackAsWritten) {
  // Values at the edges of their types. The smallest int is written as a subtraction because
  // 2147483648 does not fit an int before the minus is applied. The text starts with a byte order
  // mark, which must survive, and holds a character that takes two UTF-16 units.
  const QVariantList values = {true,
                               false,
                               -2147483647 - 1,
                               QVariant::fromValue<qint16>(-32768),
                               QStringLiteral("\uFEFFplan ä 💡"),
                               QString(),
                               QVariant(),
                               QVariant::fromValue(AutomationHandle{7})};
  const AutomationRequest requests[] = {Create(QStringLiteral("zorb.Application")),
                                        CallByName(3, QStringLiteral("OpenDocument"), values),
                                        CallById(0xFFFFFFFF, -1, {}), Release(9)};
  for (const AutomationRequest& request : requests) {
    const QByteArray bytes = request.Encode();
    const std::optional<AutomationRequest> read = AutomationRequest::Decode(bytes);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->operation, request.operation);
    EXPECT_EQ(read->progId, request.progId);
    EXPECT_EQ(read->handle, request.handle);
    EXPECT_EQ(read->name, request.name);
    EXPECT_EQ(read->dispatchId, request.dispatchId);
    ASSERT_EQ(read->arguments.size(), request.arguments.size());
    for (qsizetype i = 0; i < read->arguments.size(); ++i) {
      // The types are compared on their own because QVariant converts between number types when
      // comparing: a short that came back as an int would still be equal.
      EXPECT_EQ(read->arguments[i].metaType(), request.arguments[i].metaType()) << i;
      if (request.arguments[i].metaType() == QMetaType::fromType<AutomationHandle>())
        EXPECT_EQ(read->arguments[i].value<AutomationHandle>(), request.arguments[i].value<AutomationHandle>());
      else
        EXPECT_EQ(read->arguments[i], request.arguments[i]) << i;
    }
    // Encoding the decoded request again must give the same bytes, which also covers whatever the
    // comparisons above do not look at.
    EXPECT_EQ(read->Encode(), bytes);
  }
  AutomationReply reply;
  reply.ok = true;
  reply.result = QVariant::fromValue<qint16>(999);
  reply.outValues = {1234};
  const std::optional<AutomationReply> read = AutomationReply::Decode(reply.Encode());
  ASSERT_TRUE(read && read->ok);
  EXPECT_EQ(read->result, reply.result);
  EXPECT_EQ(read->outValues, reply.outValues);
  const std::optional<AutomationReply> error = AutomationReply::Decode(AutomationReply::Error("No").Encode());
  ASSERT_TRUE(error.has_value());
  EXPECT_FALSE(error->ok);
  EXPECT_EQ(error->error, QStringLiteral("No"));
}

TEST(AutomationMessage, RefusesEveryMalformedMessageWhole) {
  // The valid message from which the cut, the trailing and the unknown-operation cases are made.
  const QByteArray good = CallByName(1, QStringLiteral("Add"), {1, QVariant::fromValue<qint16>(2)}).Encode();
  QByteArray lyingText = Create(QStringLiteral("abc")).Encode();
  // The text's length stands after the one operation byte, in big-endian order. The value is far
  // larger than the message, and read as a signed number it would be -16.
  qToBigEndian<quint32>(0xFFFFFFF0u, lyingText.data() + 1);
  QByteArray manyArguments = CallById(1, 1).Encode();
  // A call without arguments ends in its argument count, so this byte is replaced by one above the
  // maximum. The loop then adds one zero byte for each announced argument, kMaxArguments + 1 in
  // all, so the count agrees with what follows it.
  manyArguments.chop(1);
  manyArguments.append(char(AutomationRequest::kMaxArguments + 1));
  for (int i = 0; i <= AutomationRequest::kMaxArguments; ++i) manyArguments.append('\0');
  QByteArray badUtf8 = Create(QStringLiteral("ab")).Encode();
  // 0xC3 opens a two-byte UTF-8 sequence, and here the message ends before the second byte.
  badUtf8[badUtf8.size() - 1] = char(0xC3);
  // The sizes are passed to QByteArray so that the raw bytes are taken by count. The two value
  // cases replace the final argument count of 0 by 1 and then append one bad value.
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"nothing", QByteArray()},
      {"an unknown operation", QByteArray("\x09", 1) + good.mid(1)},
      {"a cut message", good.chopped(1)},
      {"trailing bytes", good + 'x'},
      {"a text longer than the message", lyingText},
      {"more arguments than allowed", manyArguments},
      {"an unknown value tag", CallById(1, 1).Encode().chopped(1) + QByteArray("\x01\x09", 2)},
      {"a boolean of 2", CallById(1, 1).Encode().chopped(1) + QByteArray("\x01\x01\x02", 3)},
      {"text that is not UTF-8", badUtf8},
  };
  for (const auto& c : cases) EXPECT_FALSE(AutomationRequest::Decode(c.bytes).has_value()) << c.what;
  // Replies are held to the same strictness: a lone byte 2 is refused, and so is a complete error
  // reply with one byte too many.
  EXPECT_FALSE(AutomationReply::Decode(QByteArray("\x02", 1)).has_value());
  EXPECT_FALSE(AutomationReply::Decode(AutomationReply::Error("x").Encode() + 'x').has_value());
}

class AutomationSessionTest : public ::testing::Test {
 protected:
  // RegisterAll takes no arguments, so the factory has to exist by now. As a member of the fixture
  // it is constructed before SetUp and destroyed after TearDown.
  void SetUp() override { ClassFactory::RegisterAll(); }
  void TearDown() override { ClassFactory::RevokeAll(); }
  ClassFactory factory{QStringLiteral("test.Counter"), QStringLiteral("{00000000-0000-0000-0000-000000000001}"),
                       Counter::staticMetaObject};
};

TEST_F(AutomationSessionTest, MakesCallsAndReleasesObjectsByTheirHandles) {
  {
    AutomationSession session;
    // Written in another case than the registered "test.Counter", as class names are found
    // regardless of case.
    const AutomationReply made = session.Answer(Create(QStringLiteral("TEST.counter")));
    ASSERT_TRUE(made.ok) << made.error.toStdString();
    const quint32 handle = HandleOf(made);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(Counter::living, 1);

    const AutomationReply byName = session.Answer(CallByName(handle, "Add", {40, 2}));
    const AutomationReply byId = session.Answer(CallById(handle, 1, {40, 2}));
    EXPECT_EQ(byName.result, QVariant(42));
    EXPECT_EQ(byId.result, QVariant(42));
    // The -3 makes Keep return false, which is a result and not an error, and the argument still
    // comes back as an out value.
    EXPECT_EQ(session.Answer(CallById(handle, 2, {-3})).outValues, QVariantList{-3});

    // A handed-out object gets a handle of its own, the same one each time,
    // and a call on it fails once its owner dropped it.
    const quint32 child = HandleOf(session.Answer(CallById(handle, 3, {true})));
    EXPECT_NE(child, 0u);
    EXPECT_NE(child, handle);
    EXPECT_EQ(HandleOf(session.Answer(CallByName(handle, "Child", {true}))), child);
    EXPECT_EQ(HandleOf(session.Answer(CallByName(handle, "Child", {false}))), 0u);
    EXPECT_EQ(session.Answer(CallById(child, 1, {1, 1})).result, QVariant(2));
    // Number 4 is DropChild. The session still knows the child's handle, but the object is gone,
    // so the next call has to answer with an error.
    session.Answer(CallById(handle, 4));
    EXPECT_FALSE(session.Answer(CallById(child, 1, {1, 1})).ok);
    // Releasing the handle of an object the session does not own leaves it.
    const quint32 again = HandleOf(session.Answer(CallById(handle, 3, {true})));
    EXPECT_TRUE(session.Answer(Release(again)).ok);
    EXPECT_EQ(Counter::living, 2);

    // Each of these goes wrong in its own way: an unregistered class, an unknown handle, a missing
    // id and name, too few arguments, 40000 for a short, a handle where a number is expected, and
    // the release of a handle never given out.
    const AutomationReply errors[] = {
        session.Answer(Create(QStringLiteral("zorb.Unknown"))),
        session.Answer(CallById(999, 1, {1, 1})),
        session.Answer(CallById(handle, 77)),
        session.Answer(CallByName(handle, "Missing")),
        session.Answer(CallByName(handle, "Add", {1})),
        session.Answer(CallByName(handle, "Add", {1, 40000})),
        session.Answer(CallByName(handle, "Add", {QVariant::fromValue(AutomationHandle{handle}), 1})),
        session.Answer(Release(12345)),
    };
    for (const AutomationReply& reply : errors) {
      EXPECT_FALSE(reply.ok);
      EXPECT_FALSE(reply.error.isEmpty());
    }
    EXPECT_TRUE(session.Answer(Release(handle)).ok);
    // Releasing a created object destroys it, and its child goes with it. The handle is then
    // unknown for both a second release and a call.
    EXPECT_EQ(Counter::living, 0);
    EXPECT_FALSE(session.Answer(Release(handle)).ok);
    EXPECT_FALSE(session.Answer(CallById(handle, 1, {1, 1})).ok);

    // Objects still held go with the session.
    session.Answer(Create(QStringLiteral("test.Counter")));
    // A class can be asked for by its braced id as well as by its name.
    session.Answer(Create(QStringLiteral("{00000000-0000-0000-0000-000000000001}")));
    EXPECT_EQ(Counter::living, 2);
  }
  // Neither object was released, so the count falls to 0 through the end of the session's scope
  // alone.
  EXPECT_EQ(Counter::living, 0);
}

TEST_F(AutomationSessionTest, BoundsItsObjectsItsRepliesAndRefusesUnregisteredClasses) {
  AutomationSession session;
  // Fills the session to its limit; the next creation must fail.
  for (int i = 0; i < AutomationSession::kMaxObjects; ++i)
    ASSERT_TRUE(session.Answer(Create(QStringLiteral("test.Counter"))).ok) << i;
  EXPECT_FALSE(session.Answer(Create(QStringLiteral("test.Counter"))).ok);
  // Handle 1 is taken to be the first object made. Its child would need a handle of its own, so a
  // full session refuses to hand it out, and the count stays at the limit.
  EXPECT_FALSE(session.Answer(CallByName(1, "Child", {true})).ok);
  EXPECT_EQ(session.GetObjectCount(), AutomationSession::kMaxObjects);

  // The text alone takes kMaxReplyBytes bytes, one for each x, so the reply with its other fields
  // is over the limit. The caller gets an error reply that can be decoded.
  const std::optional<AutomationReply> big =
      AutomationReply::Decode(session.Answer(CallByName(1, "Big", {AutomationSession::kMaxReplyBytes}).Encode()));
  ASSERT_TRUE(big.has_value());
  EXPECT_FALSE(big->ok);
  // Bytes that are not a request are also answered with a well-formed error reply.
  const std::optional<AutomationReply> garbage = AutomationReply::Decode(session.Answer(QByteArray("\x02\xff", 2)));
  ASSERT_TRUE(garbage.has_value());
  EXPECT_FALSE(garbage->ok);

  // TearDown revokes once more after this, so a second call has to do no harm.
  ClassFactory::RevokeAll();
  AutomationSession other;
  EXPECT_FALSE(other.Answer(Create(QStringLiteral("test.Counter"))).ok);
}

TEST(AutomationRequestCorpus, EverySeedIsAWellFormedRequestThatReadsBackAsWritten) {
  const QDir corpus(FixturePath(QStringLiteral("../../fuzz/corpus/automation_request")));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  // A missing folder gives an empty list, and the loop below would then pass without checking a
  // single file.
  ASSERT_GE(files.size(), 5) << corpus.absolutePath().toStdString();
  for (const QString& name : files) {
    // Puts the file's name into the failure messages from the loop body.
    SCOPED_TRACE(name.toStdString());
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const std::optional<AutomationRequest> request = AutomationRequest::Decode(bytes);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->Encode(), bytes);
    // Without a registered class a session answers each with an error.
    AutomationSession session;
    const std::optional<AutomationReply> reply = AutomationReply::Decode(session.Answer(bytes));
    ASSERT_TRUE(reply.has_value());
    EXPECT_FALSE(reply->ok);
  }
}

TEST(ApplicationLockCount, FollowsTheObjectsAndReportsTheLastRelease) {
  int released = 0;
  // The handler refers to a local variable, so it is taken off again at the end of the test,
  // before that variable goes.
  ApplicationLock::SetReleasedHandler([&released] { ++released; });
  ApplicationLock::Lock();
  ApplicationLock::Lock();
  ApplicationLock::Unlock();
  // The count went from 2 to 1, and the handler is called only when it reaches 0.
  EXPECT_EQ(released, 0);
  EXPECT_EQ(ApplicationLock::GetCount(), 1);
  ApplicationLock::Unlock();
  EXPECT_EQ(released, 1);
  // Never below zero.
  ApplicationLock::Unlock();
  EXPECT_EQ(ApplicationLock::GetCount(), 0);
  // The extra unlock neither lowers the count nor reports a second release.
  EXPECT_EQ(released, 1);
  ApplicationLock::SetReleasedHandler(nullptr);
}

}  // namespace
}  // namespace vorrel::test

#include "automation_message_test.moc"
