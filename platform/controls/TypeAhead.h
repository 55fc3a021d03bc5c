// The letters typed into a list to find an item: a pause of 500 ms or more starts a new
// prefix, Backspace takes back the last letter. Times are the key events' own, in ms; a key
// of time 0 carries none (one a screen reader hands on, or an X event of time 0), and the
// pause before it is measured on the program's own clock.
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

    // Adds `letters` typed at `time` (0: unknown).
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
    // The last key's: its event time (0: none) and when the program saw it. Two event times
    // are compared where both keys have one, the program's clock otherwise: the two clocks
    // count from different moments.
    struct Key {
        unsigned long long EventTime;
        unsigned long long SeenAt;
    };
    std::optional<Key> last_;
};
