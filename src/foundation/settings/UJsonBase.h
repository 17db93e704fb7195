// Settings objects that keep their described fields as one JSON file each in the settings folder. Take the instance,
// Read it once, change fields, and Flush. A file that cannot be read or written is logged, and the values in memory
// stay.
#pragma once

#include "platform/core/Hook.h"
#include "platform/core/JsonRecord.h"

#include <memory>
#include <string>

namespace veldrane {

class UJsonBaseC {
public:
    // While one is open, Read and Flush do nothing. Closing the last one saves.
    class [[nodiscard]] Guard {
    public:
        explicit Guard(UJsonBaseC& settings) : mObjBase(&settings) { ++settings.mGuardCount; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        ~Guard() { Dispose(); }
        void Dispose();

    private:
        UJsonBaseC* mObjBase;
    };

    virtual ~UJsonBaseC() = default;

    // With its final slash. Fixed at first use.
    static const std::string& ConfigDir();

    // Replaces a file with a text off the frame, after the files handed before it, since making a file outlast a
    // power cut can hold the disk for longer than several frames; and waits until all handed so far are in place.
    // Until start-up sets them, a file is written at once.
    static inline Hook<void(const std::string& file, std::string text)> writeLater{"UJsonBaseC::writeLater"};
    static inline Hook<void()> waitForWrites{"UJsonBaseC::waitForWrites"};
    // How a failure of a file handed to writeLater is logged, in a later frame.
    static void LogWriteFailure(std::string_view cause);

    void Read();
    void Flush();
    Guard guard() { return Guard(*this); }

    // Keys that the file lacks keep their values, and a missing file is no error. What was handed to be written is
    // read as written.
    virtual void Load();
    virtual void Save();

    std::string mConfigUri;
    // For a subclass that keeps a second file.
    std::string mConfigTmpUri;

protected:
    explicit UJsonBaseC(const std::string& name);

private:
    virtual void ReadFields(std::string_view json) = 0;
    virtual std::string WriteFields() = 0;

    int mGuardCount = 0;
};

// T is the settings type itself. It describes its fields, and the file is named after it.
template <class T>
class UJsonBase : public UJsonBaseC {
public:
    // Made at first use, with its defaults: the file is not read.
    static const std::shared_ptr<T>& instance() {
        if (!mInstance) mInstance = std::make_shared<T>();
        return mInstance;
    }
    static T& GetInstance() { return *instance(); }
    static void SetInstance(std::shared_ptr<T> settings) { mInstance = std::move(settings); }

private:
    friend T;
    UJsonBase() : UJsonBaseC(TypeOf<T>().FullName()) {}
    explicit UJsonBase(const std::string& name) : UJsonBaseC(name) {}

    void ReadFields(std::string_view json) override { ReadJsonOver(json, static_cast<T&>(*this)); }
    std::string WriteFields() override { return ToJson(static_cast<T&>(*this)); }

    static inline std::shared_ptr<T> mInstance;
};

}  // namespace veldrane
