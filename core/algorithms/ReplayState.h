/*
 * Holds the values a replay shows and moves them one step at a time along the run's trace. forward
 * plays a step's changes from first to last and back undoes them from last to first, both through
 * apply, which takes the new or the old value of a change. The two must stay exact mirrors, since
 * a State reached by going back has to equal the one passed on the way there. Replay's constructor
 * sizes the vectors before any step is applied.
 */
#pragma once

#include "Adjacency.h"
#include "Trace.h"

#include <deque>
#include <optional>
#include <set>

namespace grafok::algo {

// What a replay holds at its step: every value the window shows, changed
// one record at a time forward or back.
struct Replay::State
{
    State(const Graph &graph, const Run &run)
        : graph(graph)
        , run(run)
        , cost(graph)
    {
    }

    const Graph &graph;
    const Run &run;
    CellCost cost;
    // The number of steps applied, so the next to apply is trace.steps[step] and the last applied
    // is the one before it.
    std::size_t step = 0;
    std::int64_t cellsSoFar = 0;
    std::vector<std::uint8_t> state;
    std::vector<std::int64_t> distance;
    std::vector<std::int32_t> predecessor;
    std::vector<std::int64_t> predecessorEdge;
    std::vector<std::int32_t> discovery;
    std::vector<std::int32_t> finish;
    std::vector<std::int32_t> component;
    std::vector<std::int32_t> lowLink;
    std::vector<std::int32_t> inDegree;
    std::vector<std::int32_t> order;
    std::vector<std::uint8_t> tree;
    std::vector<std::int64_t> pathLength;
    std::vector<std::int32_t> colour;
    std::vector<std::uint8_t> cutPoint;
    std::vector<std::int32_t> unwalked;
    std::vector<std::int64_t> flow;
    std::vector<std::int32_t> mate;
    // Each point's neighbours either way, for the colourings' sentences:
    // built at the first need.
    std::optional<Adjacency> neighbours;
    std::deque<Waiting> line;                                // queue or stack
    std::set<std::pair<std::int64_t, std::int32_t>> ordered; // priority queue: (key, point)

    const Step *current() const { return step == 0 ? nullptr : &run.trace->steps[step - 1]; }

    void apply(const Change &change, bool forward)
    {
        // A point, an edge or a matrix cell, depending on the field. It is used without a range
        // check, so the vectors must already be sized for the graph.
        const std::size_t at = std::size_t(change.index);
        const std::int64_t value = forward ? change.after : change.before;
        switch (change.field) {
        case Field::State:
            state[at] = std::uint8_t(value);
            break;
        case Field::Distance:
            distance[at] = value;
            break;
        case Field::Predecessor:
            predecessor[at] = std::int32_t(value);
            break;
        case Field::PredecessorEdge:
            predecessorEdge[at] = value;
            break;
        case Field::Discovery:
            discovery[at] = std::int32_t(value);
            break;
        case Field::Finish:
            finish[at] = std::int32_t(value);
            break;
        case Field::Component:
            component[at] = std::int32_t(value);
            break;
        case Field::LowLink:
            lowLink[at] = std::int32_t(value);
            break;
        case Field::InDegree:
            inDegree[at] = std::int32_t(value);
            break;
        // Undoing takes off the last entry, which is the right one only because back goes through
        // the changes in reverse.
        case Field::Ordered:
            if (forward)
                order.push_back(change.index);
            else
                order.pop_back();
            break;
        case Field::TreeEdge:
            tree[at] = std::uint8_t(value);
            break;
        case Field::PathLength:
            pathLength[at] = value;
            break;
        case Field::Colour:
            colour[at] = std::int32_t(value);
            break;
        case Field::CutPoint:
            cutPoint[at] = std::uint8_t(value);
            break;
        case Field::Unwalked:
            unwalked[at] = std::int32_t(value);
            break;
        case Field::Flow:
            flow[at] = value;
            break;
        case Field::Mate:
            mate[at] = std::int32_t(value);
            break;
        case Field::PushBack:
            if (forward)
                line.push_back({change.index, change.after});
            else
                line.pop_back();
            break;
        // A pop records the waiting entry's key as the value before, so undoing can put it back at
        // the end it left, key included.
        case Field::PopFront:
            if (forward)
                line.pop_front();
            else
                line.push_front({change.index, change.before});
            break;
        case Field::PopBack:
            if (forward)
                line.pop_back();
            else
                line.push_back({change.index, change.before});
            break;
        // The set finds an entry by key and point together, so a removal must carry the very key
        // it was inserted with: (7, 3) is not erased by (5, 3).
        case Field::QueueInsert:
            if (forward)
                ordered.insert({change.after, change.index});
            else
                ordered.erase({change.after, change.index});
            break;
        case Field::QueueRemove:
            if (forward)
                ordered.erase({change.before, change.index});
            else
                ordered.insert({change.before, change.index});
            break;
        }
    }

    void forward()
    {
        const Trace &trace = *run.trace;
        for (std::size_t at = trace.steps[step].firstChange; at < trace.changesEnd(step); ++at)
            apply(trace.changes[at], true);
        cellsSoFar += trace.steps[step].cost;
        ++step;
    }

    void back()
    {
        // Lowered first, so that it names the step to undo; step must not be 0 here.
        --step;
        const Trace &trace = *run.trace;
        // Reverse order matters when a step changes a value twice: after 0 to 5 and 5 to 3,
        // undoing gives 5 and then 0, while first-to-last order would end at 5.
        for (std::size_t at = trace.changesEnd(step); at > trace.steps[step].firstChange; --at)
            apply(trace.changes[at - 1], false);
        cellsSoFar -= trace.steps[step].cost;
    }
};

} // namespace grafok::algo
