#pragma once

#include <optional>
#include <utility>

// A value one screen hands to the job it starts (the screen being opened, the bill form's next
// open, the report list): offered for as long as the offering step runs, taken once by that job,
// empty before and after. So a value never waits for a later job it was not meant for.
template <typename T>
class HandOver
{
public:
    // Empties the hand-over when the offering step ends, whether or not the job took it.
    class [[nodiscard]] Offer
    {
    public:
        explicit Offer(HandOver &handOver) : m_handOver(&handOver) {}
        Offer(Offer &&other) noexcept : m_handOver(std::exchange(other.m_handOver, nullptr)) {}
        Offer(const Offer &) = delete;
        Offer &operator=(const Offer &) = delete;
        Offer &operator=(Offer &&) = delete;
        ~Offer()
        {
            if (m_handOver)
                m_handOver->m_value.reset();
        }

    private:
        HandOver *m_handOver;
    };

    HandOver() = default;
    HandOver(const HandOver &) = delete;
    HandOver &operator=(const HandOver &) = delete;

    Offer offer(T value)
    {
        m_value = std::move(value);
        return Offer(*this);
    }
    // The value offered, or the empty value; the hand-over is empty afterwards.
    T take()
    {
        T value = m_value ? std::move(*m_value) : T();
        m_value.reset();
        return value;
    }
    bool isEmpty() const { return !m_value.has_value(); }

private:
    std::optional<T> m_value;
};
