// What the print job needs besides its printing parts, on fakes: the print ledger (journal, claims and
// identities in memory), the file conditions and the operation display.
#pragma once

#include "engine/ConditionBoard.h"
#include "engine/PrintClaims.h"
#include "engine/PrintLedger.h"
#include "tests/fakes/FakeClaimFiles.h"
#include "tests/fakes/FakeConditionSink.h"
#include "tests/fakes/FakeFileIdentities.h"
#include "tests/fakes/FakeOperationDisplay.h"
#include "tests/fakes/FakePrintJournal.h"

#include <QStringList>

/// Every file a test hands to the print job counts as a file of its own unless forgotten.
struct ExactlyOnceFakes {
    /// report receives the texts of conditions as they begin and end; by default they are kept in reports.
    ExactlyOnceFakes(Spooler& spooler, Clock& clock, ConditionBoard::Report report = {})
        : claims(claimFiles, clock, QStringLiteral("test-node"), 60000),
          ledger(journal, claims, identities, spooler, clock),
          board(sink, report ? std::move(report) : [this](const QString& text) { reports.append(text); })
    {
        identities.everyPathIsAFile = true;
    }

    FakePrintJournal journal;
    FakeClaimFiles claimFiles;
    FakeFileIdentities identities;
    PrintClaims claims;
    PrintLedger ledger;
    FakeConditionSink sink;
    ConditionBoard board;
    FakeOperationDisplay display;
    /// Texts the board reported as conditions began and ended.
    QStringList reports;
};
