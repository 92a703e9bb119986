// What makes each file print exactly once for one instance: the print journal beside the log, and the
// claims beside the print folders that instances sharing a base directory respect.
#pragma once

#include "engine/PrintClaims.h"
#include "engine/PrintLedger.h"
#include "platform/linux/LinuxClaimFiles.h"
#include "platform/linux/LinuxFileIdentities.h"
#include "platform/linux/SqlitePrintJournal.h"

class Clock;
class Spooler;

struct ExactlyOnceParts {
    /// dataDirectory ends with "/"; the journal and this instance's name are kept there.
    ExactlyOnceParts(const QString& dataDirectory, Clock& clock, Spooler& spooler);

    SqlitePrintJournal journal;
    LinuxClaimFiles claimFiles;
    LinuxFileIdentities identities;
    PrintClaims claims;
    PrintLedger ledger;
};
