#pragma once
// The settings tests' fresh process, with the reporting wrapper, the analytics client and its
// log forgotten too, and the log file read back as its JSON lines once the save thread has saved
// what was logged.

#include "SettingsFixture.h"

#include "vrxAnalyticsLog.h"
#include "vrxJson.h"
#include "vrxReporting.h"
#include "vrxSaveThread.h"

#include <string>
#include <vector>

class ReportingTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        forgetReporting();
    }
    void TearDown() override {
        forgetReporting();
        SettingsTest::TearDown();
    }

    /** A new process: the settings read from their file again, no session, the log unread. */
    void restart() {
        SettingsTest::restart();
        forgetReporting();
    }

    /** The log file's text once the saves under way have ended; empty when there is none. */
    static std::string logText() {
        vrxSaveThread::drain();
        const std::vector<uint8_t> bytes = orvtest::readFile(vrxAnalyticsLog::path());
        return std::string(bytes.begin(), bytes.end());
    }

    /** Each line of the log parsed; a line that is no JSON object fails the test. */
    static std::vector<vrxValue> logLines() {
        std::vector<vrxValue> lines;
        const std::string szText = logText();
        size_t nStart = 0;
        while (nStart < szText.size()) {
            const size_t nEnd = szText.find('\n', nStart);
            EXPECT_NE(nEnd, std::string::npos) << "the log's last line has no line end";
            const std::string szLine = szText.substr(nStart, nEnd - nStart);
            vrxValue line;
            EXPECT_TRUE(vrxJson::parse(szLine, line) && line.is_object()) << szLine;
            lines.push_back(line);
            nStart = nEnd == std::string::npos ? szText.size() : nEnd + 1;
        }
        return lines;
    }

    /** A line's member; null when it has none. */
    static vrxValue field(const vrxValue &line, const char *lpszKey) {
        const vrxValue *lpMember = vrxValues::member(line, lpszKey);
        return lpMember ? *lpMember : vrxValue();
    }

    /** The "type" of each line, and the "name" after it for events. */
    static std::vector<std::string> logSummary() {
        std::vector<std::string> summary;
        for (const vrxValue &line : logLines()) {
            std::string szEntry = vrxValues::toText(field(line, "type"), "(no type)");
            if (const vrxValue *lpName = vrxValues::member(line, "name"))
                szEntry += " " + vrxValues::toText(*lpName);
            summary.push_back(szEntry);
        }
        return summary;
    }

private:
    static void forgetReporting() {
        vrxReporting::reset();
        vrxAnalyticsLog::reset();
    }
};
