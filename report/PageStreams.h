#pragma once
#include <QByteArray>
#include <QSizeF>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Turns pages, given as the PageRecords of their primitives, into their content streams on
// one worker thread while the caller lays out the next ones. The build function runs on the
// worker alone, one page after another in page order, so state it keeps (a compressor) sees
// the pages as a single thread would; the streams come back in the same order. The records
// are plain bytes: the worker shares no string, colour or page with the caller, whose
// threads would otherwise pass the cache lines of reference counts back and forth.
namespace report {

class PageStreams {
public:
    using Build = std::function<QByteArray(const QByteArray& records, QSizeF sizeMm)>;
    struct Stream {
        QSizeF sizeMm;  // the page's
        QByteArray bytes;
    };

    explicit PageStreams(Build build);
    // Waits for the page in work; the pages not yet built are dropped.
    ~PageStreams();
    PageStreams(const PageStreams&) = delete;
    PageStreams& operator=(const PageStreams&) = delete;

    void Push(QByteArray records, QSizeF sizeMm);

    // Takes the oldest page's stream into `stream` once it is built, waiting for it while
    // more than `keep` pages are queued. False when no page is queued, or when it is not
    // built and no more than `keep` are. An error of the build is thrown here.
    bool Pop(size_t keep, Stream& stream);

private:
    struct Job {
        QByteArray records;
        Stream stream;
        std::exception_ptr error;
        bool built = false;
    };

    void Run();

    Build build;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::unique_ptr<Job>> jobs;  // in page order, the built ones first
    size_t taken = 0;                       // jobs the worker has taken
    bool stopping = false;
    std::thread worker;
};

}  // namespace report
