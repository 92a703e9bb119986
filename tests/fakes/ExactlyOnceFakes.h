// The print ledger on fakes, for tests of the print job: journal, claims and identities in memory.
#pragma once

#include "engine/ConditionBoard.h"
#include "engine/PrintClaims.h"
#include "engine/PrintLedger.h"
#include "tests/fakes/FakeClaimFiles.h"
#include "tests/fakes/FakeFileIdentities.h"
#include "tests/fakes/FakePrintJournal.h"

#include <QStringList>

/// Every file a test hands to the print job counts as a file of its own unless forgotten.
struct ExactlyOnceFakes : PrintConditionListener {
    /// report receives the texts of conditions as they begin and end; by default they are kept in reports.
    ExactlyOnceFakes(Spooler& spooler, Clock& clock, ConditionBoard::Report report = {})
        : claims(claimFiles, clock, QStringLiteral("test-node"), 60000),
          ledger(journal, claims, identities, spooler, clock),
          board(*this, report ? std::move(report) : [this](const QString& text) { reports.append(text); })
    {
        identities.everyPathIsAFile = true;
    }

    void conditionBegan(const PrintCondition& condition) override { began.append(condition.name + u' ' + condition.path); }
    void conditionEnded(const PrintCondition& condition) override { ended.append(condition.name + u' ' + condition.path); }

    FakePrintJournal journal;
    FakeClaimFiles claimFiles;
    FakeFileIdentities identities;
    PrintClaims claims;
    PrintLedger ledger;
    ConditionBoard board;
    QStringList began;
    QStringList ended;
    /// Texts the board reported as conditions began and ended.
    QStringList reports;
};
