#pragma once
// The call log shared by the recording fakes: each call's name and its arguments as floats.

#include <initializer_list>
#include <string>
#include <vector>

struct FakeCall {
    std::string szName;
    std::vector<float> fArgs;
};

class FakeCalls {
public:
    void record(const char *lpszName, std::initializer_list<float> args) { _calls.push_back({lpszName, args}); }
    /** The calls of one name, in order. */
    std::vector<FakeCall> named(const std::string &szName) const {
        std::vector<FakeCall> result;
        for (const FakeCall &call : _calls)
            if (call.szName == szName)
                result.push_back(call);
        return result;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const FakeCall &call : _calls)
            result.push_back(call.szName);
        return result;
    }
    void clear() { _calls.clear(); }

    std::vector<FakeCall> _calls;
};
