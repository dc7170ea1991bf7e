#include "TestWorld.h"
#include "records/Connection.h"
#include "records/MaskedUrl.h"

#include <gtest/gtest.h>

namespace {

// Each form a court URL carries a password in, and what may be shown of it.
TEST(MaskedUrl, EveryPasswordFormMasked)
{
    const struct { const char *url, *shown; } cases[] = {
        {"postgresql://clerk:S3cret@db.court:5432/court", "postgresql://clerk:***@db.court:5432/court"},
        {"postgres://clerk:p@ss/w:rd@db/court", "postgres://clerk:***@db/court"},
        {"postgresql://clerk@db/court?password=S3cret&sslmode=require", "postgresql://clerk@db/court?password=***&sslmode=require"},
        {"postgresql://clerk@db/court?sslmode=require&PassWord=S3cret", "postgresql://clerk@db/court?sslmode=require&PassWord=***"},
        {"postgresql://clerk:S3cret@db/court?password=S3cret", "postgresql://clerk:***@db/court?password=***"},
        {"postgresql://db:5432/court?application_name=a@b", "postgresql://db:5432/court?application_name=a@b"},
        {"odbc:DSN=court;UID=clerk;PWD=S3cret;", "odbc:DSN=court;UID=clerk;PWD=***;"},
        {"odbc:DSN=court;UID=clerk;Pwd = S3cret", "odbc:DSN=court;UID=clerk;Pwd = ***"},
        {"odbc:PWD=S3cret;DSN=court", "odbc:PWD=***;DSN=court"},
        {"odbc:DRIVER={IBM i Access};SYSTEM=as400;UID=clerk;PASSWORD={S3;c}}ret};NAM=1",
         "odbc:DRIVER={IBM i Access};SYSTEM=as400;UID=clerk;PASSWORD=***;NAM=1"},
        {"odbc:DSN=court;PWD={S3;cret", "odbc:DSN=court;PWD=***"},
        {"odbc:DSN=court;UID=clerk", "odbc:DSN=court;UID=clerk"},
        {"sqlite:/courts/pwd=1/court.db", "sqlite:/courts/pwd=1/court.db"},
        {"sqlite:/courts/court.db", "sqlite:/courts/court.db"},
        {"sqlite:///courts/a:b@c.db", "sqlite:///courts/a:b@c.db"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MaskedUrl(QString::fromUtf8(c.url)), QString::fromUtf8(c.shown)) << c.url;
}

// A court that cannot be opened is named in the error without its password.
TEST(MaskedUrl, OpeningErrorsNameTheCourtWithoutItsPassword)
{
    TestWorld world;
    for (const char *url : {"postgresql://clerk:S3cret@127.0.0.1:1/court?password=S3cret",
                            "odbc:DSN=no-such-court;UID=clerk;PWD={S3cret}", "nosuch://clerk:S3cret@host/court"}) {
        Connection::Use(QString::fromUtf8(url), QStringLiteral("the test"), Connection::Access::ReadOnly);
        QString error;
        EXPECT_FALSE(Connection::Database(QStringLiteral("data"), &error).isValid());
        EXPECT_TRUE(error.contains(QStringLiteral("clerk"))) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("S3cret"))) << error.toStdString();
    }
    Connection::Use({});
}

} // namespace
