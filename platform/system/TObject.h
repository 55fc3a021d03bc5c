// The root of the platform's classes: what an event handler receives as its sender.
#pragma once

class TObject {
public:
    virtual ~TObject() = default;
};
