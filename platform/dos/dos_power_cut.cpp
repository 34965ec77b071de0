// Halting the program at a chosen call, and the power cut: the drives that
// keep a durability journal lose what had not reached the disk.
#include <fcntl.h>

#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/dos/durability_journal.h"
#include "platform/machine.h"

namespace vrx::machine {

void Dos::halt_at_call(uint64_t n, Halt how) {
    end_journals();
    halt_at_ = n == 0 ? 0 : calls_made_ + n;
    halt_how_ = how;
    if (halt_at_ != 0 && how == Halt::power_cut) begin_journals();
}

void Dos::keep_durability_journal(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
    dos::DriveState* drive = letter >= 'A' && letter <= 'Z' ? state_->drive(uint8_t(letter - 'A')) : nullptr;
    if (drive && !drive->journal) drive->journal = std::make_unique<dos::DurabilityJournal>();
}

void Dos::begin_journal(uint8_t number) {
    dos::DriveState& drive = *state_->drive(number);
    dos::UniqueFd root(drive.host.open_beneath("", O_RDONLY | O_DIRECTORY));
    std::string error = "cannot read its folder";
    if (root.valid() && drive.journal->begin(root.get(), error)) {
        drive.host.keep_journal(drive.journal.get());
        return;
    }
    drive.host.keep_journal(nullptr);
    if (journal_error_.empty()) journal_error_ = std::string(1, char('A' + number)) + ": " + error;
}

void Dos::begin_journals() {
    journal_error_.clear();
    for (uint8_t number = 0; number < dos::drive_count; ++number)
        if (state_->drive(number) && state_->drive(number)->journal) begin_journal(number);
}

void Dos::end_journals() {
    for (std::unique_ptr<dos::DriveState>& drive : state_->drives) {
        if (!drive || !drive->journal) continue;
        drive->host.keep_journal(nullptr);
        drive->journal->end();
    }
}

// Every drive is rebuilt before the reason is told: a folder the journal
// could not follow or write back fails the halt (status 1), so no test
// takes it for what a cut leaves.
void Dos::cut_power() {
    std::string failure = journal_error_;
    std::vector<uint8_t> rebuilt;
    for (uint8_t number = 0; number < dos::drive_count; ++number) {
        dos::DriveState* drive = state_->drive(number);
        if (!drive || !drive->journal || !drive->journal->begun()) continue;
        dos::UniqueFd root(drive->host.open_beneath("", O_RDONLY | O_DIRECTORY));
        std::string error;
        if (root.valid() && drive->journal->cut(root.get(), error)) rebuilt.push_back(number);
        else if (failure.empty()) failure = std::string(1, char('A' + number)) + ": " + error;
    }
    end_journals();
    // The rebuilt folders are read afresh.
    if (!rebuilt.empty()) state_->shared_listings()->forget();
    for (uint8_t number : rebuilt) {
        std::string error;
        if (std::optional<dos::HostDrive> host =
                dos::HostDrive::open(state_->drive(number)->host.host_root(), error, state_->shared_listings()))
            take_new_host(number, std::move(*host));
        else if (failure.empty())
            failure = std::string(1, char('A' + number)) + ": " + error;
    }
    const std::string where = "power cut at DOS call " + std::to_string(calls_made_);
    if (!failure.empty()) throw MachineHalt{where + "; " + failure, 1};
    throw MachineHalt{where, halted_status};
}

}  // namespace vrx::machine
