/*
 * Keeps the pages as jobs in one queue: Push() adds at the back, the worker in Run() builds from
 * the front, and Pop() removes built jobs in the same order. The mutex guards the queue, `taken`
 * and the flags, while each build runs outside it.
 */
#include "report/PageStreams.h"

namespace report {

PageStreams::PageStreams(Build build) : build(std::move(build)), worker([this] { Run(); }) {}

PageStreams::~PageStreams()
{
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    worker.join();
}

void PageStreams::Push(QByteArray records, QSizeF sizeMm)
{
    auto job = std::make_unique<Job>();
    job->records = std::move(records);
    job->stream.sizeMm = sizeMm;
    {
        const std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    changed.notify_all();
}

bool PageStreams::Pop(size_t keep, Stream& stream)
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return jobs.size() <= keep || jobs.front()->built; });
    if (jobs.empty() || !jobs.front()->built)
        return false;
    const std::unique_ptr<Job> job = std::move(jobs.front());
    jobs.pop_front();
    // Shifts with the queue: with three jobs and two taken, popping one leaves `taken` at 1, still
    // the index of the third job.
    --taken;
    lock.unlock();
    if (job->error)
        std::rethrow_exception(job->error);
    stream = std::move(job->stream);
    return true;
}

void PageStreams::Run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [&] { return stopping || taken < jobs.size(); });
        if (stopping)
            return;
        Job& job = *jobs[taken++];  // stays in place: only built jobs leave the queue
        lock.unlock();
        try {
            job.stream.bytes = build(job.records, job.stream.sizeMm);
        } catch (...) {
            job.error = std::current_exception();
        }
        lock.lock();
        // Set under the lock after the bytes or the error, so that Pop() may read both without it.
        job.built = true;
        changed.notify_all();
    }
}

}  // namespace report
