#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

// Modified nodal analysis of a small linear network at a complex frequency s,
// the oracle the tone stacks and other networks are checked against. The
// input is an ideal 1 V source, so a node's voltage is the transfer function
// from the input to that node.
namespace nodal
{
using Complex = std::complex<double>;

// Terminals whose voltage is known; the unknown nodes are numbered 0..n-1.
constexpr int ground = -1;
constexpr int input = -2;

class Network
{
public:
    explicit Network (int nodeCount) : count (nodeCount)
    {
        if (nodeCount < 1)
            throw std::invalid_argument ("nodal: a network needs at least one node");
    }

    int nodes() const { return count; }

    void resistor (int a, int b, double ohms)
    {
        if (! (ohms > 0.0 && std::isfinite (ohms)))
            throw std::invalid_argument ("nodal: a resistance must be positive and finite");
        add (Kind::conductance, a, b, 1.0 / ohms);
    }

    void capacitor (int a, int b, double farads)
    {
        if (! (farads >= 0.0 && std::isfinite (farads)))
            throw std::invalid_argument ("nodal: a capacitance must be non-negative and finite");
        add (Kind::capacitance, a, b, farads);
    }

    // A branch of its own, V(a) - V(b) = sL i, so that at s = 0 it is a short
    // rather than a division by zero.
    void inductor (int a, int b, double henries)
    {
        if (! (henries >= 0.0 && std::isfinite (henries)))
            throw std::invalid_argument ("nodal: an inductance must be non-negative and finite");
        add (Kind::inductance, a, b, henries);
    }

    // Position 0 puts the wiper on the bottom lug and 1 on the top: position is
    // the share of the track between wiper and bottom (clamped to 0..1, so a
    // taper's rounding past an end stop is the end stop). A leg never drops
    // below 1e-9 of the track, so the end stops stay finite: the shorted leg
    // then differs from a true short by that part in a billion, and its large
    // admittance costs a few digits (answers good to about 1e-7 there).
    void pot (int top, int wiper, int bottom, double ohms, double position)
    {
        const double p = std::clamp (position, 0.0, 1.0);
        const double smallest = 1e-9 * ohms;
        resistor (wiper, bottom, std::max (p * ohms, smallest));
        resistor (top, wiper, std::max ((1.0 - p) * ohms, smallest));
    }

    // Infinite gain and no input current: the output current is an extra
    // unknown, and the feedback must hold V(plus) = V(minus).
    void opAmp (int plus, int minus, int out)
    {
        if (out < 0 || out >= count)
            throw std::invalid_argument ("nodal: an op-amp drives one of the numbered nodes");
        add (Kind::opAmp, plus, minus, 0.0, out);
    }

    // The voltages of nodes 0..n-1 for 1 V at the input; throws
    // std::runtime_error when the network has no unique solution (a floating
    // node, an op-amp without feedback).
    std::vector<Complex> solve (Complex s) const
    {
        const int size = count + branches;
        const int rhs = size;
        std::vector<Complex> m ((size_t) (size * (size + 1)));
        auto at = [&] (int row, int col) -> Complex& { return m[(size_t) (row * (size + 1) + col)]; };

        // Rows 0..n-1 sum the currents leaving each node; the input's known
        // voltage moves to the right-hand side.
        auto admittance = [&] (int a, int b, Complex y) {
            for (auto [p, q] : { std::pair { a, b }, std::pair { b, a } })
            {
                if (p < 0)
                    continue;
                at (p, p) += y;
                if (q >= 0)
                    at (p, q) -= y;
                else if (q == input)
                    at (p, rhs) += y;
            }
        };
        auto voltage = [&] (int row, int terminal, double sign) {
            if (terminal >= 0)
                at (row, terminal) += sign;
            else if (terminal == input)
                at (row, rhs) -= sign;
        };

        int branch = count;
        for (const auto& e : elements)
        {
            switch (e.kind)
            {
                case Kind::conductance:
                    admittance (e.a, e.b, e.value);
                    break;
                case Kind::capacitance:
                    admittance (e.a, e.b, s * e.value);
                    break;
                case Kind::inductance:
                    // The branch current flows from a to b.
                    if (e.a >= 0)
                        at (e.a, branch) += 1.0;
                    if (e.b >= 0)
                        at (e.b, branch) -= 1.0;
                    voltage (branch, e.a, 1.0);
                    voltage (branch, e.b, -1.0);
                    at (branch, branch) -= s * e.value;
                    ++branch;
                    break;
                case Kind::opAmp:
                    // The output current flows into out.
                    at (e.out, branch) -= 1.0;
                    voltage (branch, e.a, 1.0);
                    voltage (branch, e.b, -1.0);
                    ++branch;
                    break;
            }
        }

        // Gauss-Jordan with partial pivoting; an op-amp's row has no diagonal
        // of its own, so the pivot must be searched for.
        for (int col = 0; col < size; ++col)
        {
            int pivot = col;
            for (int r = col + 1; r < size; ++r)
                if (std::abs (at (r, col)) > std::abs (at (pivot, col)))
                    pivot = r;
            if (at (pivot, col) == 0.0)
                throw std::runtime_error ("nodal: the network has no unique solution");
            for (int k = 0; k <= size; ++k)
                std::swap (at (col, k), at (pivot, k));
            for (int r = 0; r < size; ++r)
            {
                if (r == col)
                    continue;
                const Complex f = at (r, col) / at (col, col);
                for (int k = col; k <= size; ++k)
                    at (r, k) -= f * at (col, k);
            }
        }

        std::vector<Complex> v ((size_t) count);
        for (int r = 0; r < count; ++r)
            v[(size_t) r] = at (r, rhs) / at (r, r);
        return v;
    }

    Complex transfer (int node, Complex s) const
    {
        if (node == input)
            return 1.0;
        if (node == ground)
            return 0.0;
        check (node);
        return solve (s)[(size_t) node];
    }

private:
    enum class Kind
    {
        conductance,
        capacitance,
        inductance,
        opAmp
    };

    struct Element
    {
        Kind kind;
        int a, b;
        double value;
        int out;
    };

    void check (int terminal) const
    {
        if (terminal != ground && terminal != input && (terminal < 0 || terminal >= count))
            throw std::out_of_range ("nodal: no such node");
    }

    void add (Kind kind, int a, int b, double value, int out = 0)
    {
        check (a);
        check (b);
        elements.push_back ({ kind, a, b, value, out });
        if (kind == Kind::inductance || kind == Kind::opAmp)
            ++branches;
    }

    int count;
    int branches = 0;
    std::vector<Element> elements;
};
} // namespace nodal
