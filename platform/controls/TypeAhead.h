// The letters typed into a list to find an item: a pause of 500 ms or more starts a new
// prefix, Backspace takes back the last letter. Times are the key events' own, in ms.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TypeAhead {
public:
    static constexpr unsigned long long Pause = 500;
    // Looks for the first row from `from` on that begins with `prefix`; -1 when none does.
    using Finder = std::function<int(const QString& prefix, int from)>;

    // Adds `letters` typed at `time`.
    void Type(const QString& letters, unsigned long long time);
    // Takes back the last letter typed, unless a pause before `time` has ended the prefix.
    void Backspace(unsigned long long time);

    // The first row that begins with the prefix, -1 when none does or the prefix is empty.
    // An item that begins with a prefix also begins with each shorter one, so a longer
    // prefix is looked for only from the row that the shorter one found.
    int Find(const Finder& find);
    // The rows found so far no longer hold (the list has changed); the prefix stays.
    void ForgetFound() { found_.assign(found_.size(), Unknown); }

private:
    static constexpr int Unknown = -2;
    void StartAgainAfterPause(unsigned long long time);

    QString prefix_;
    std::vector<int> found_; // found_[n - 1]: the row found for the first n letters, or Unknown
    std::optional<unsigned long long> lastTime_;
};
