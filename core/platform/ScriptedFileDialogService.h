#pragma once
// A file dialog service for tests: answers come from a queue the test fills and
// every request is recorded; with the queue empty a request is cancelled.
// Installed for its lifetime.

#include "platform/FileDialogService.h"

#include <deque>
#include <vector>

class ScriptedFileDialogService final : public FileDialogService {
public:
    ScriptedFileDialogService() : m_previous(FileDialogService::install(this)) {}
    ~ScriptedFileDialogService() override { FileDialogService::install(m_previous); }
    ScriptedFileDialogService(const ScriptedFileDialogService&) = delete;
    ScriptedFileDialogService& operator=(const ScriptedFileDialogService&) = delete;

    void queueAnswer(std::optional<QString> fileName) { m_answers.push_back(std::move(fileName)); }
    const std::vector<FileDialogRequest>& requests() const { return m_requests; }

    std::optional<QString> openFileName(const FileDialogRequest& request) override { return saveFileName(request); }
    std::optional<QString> saveFileName(const FileDialogRequest& request) override {
        m_requests.push_back(request);
        if (m_answers.empty()) return std::nullopt;
        auto answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

private:
    FileDialogService* m_previous;
    std::deque<std::optional<QString>> m_answers;
    std::vector<FileDialogRequest> m_requests;
};
