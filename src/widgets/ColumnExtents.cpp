#include "widgets/ColumnExtents.h"

#include <algorithm>
#include <limits>

std::vector<ColumnExtents::Column> ColumnExtents::ofImage (const juce::Image& image, juce::Colour background)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    std::vector<Column> columns ((size_t) image.getWidth());
    const auto plain = background.getPixelARGB();
    for (int x = 0; x < image.getWidth(); ++x)
    {
        auto& column = columns[(size_t) x];
        juce::uint64 hash = 14695981039346656037ull;
        for (int y = 0; y < image.getHeight(); ++y)
        {
            const auto pixel = data.getPixelColour (x, y).getPixelARGB();
            if (pixel.getNativeARGB() == plain.getNativeARGB())
                continue;
            if (column.isEmpty())
                column.top = y;
            column.bottom = y;
            hash = (hash ^ ((juce::uint64) pixel.getNativeARGB() << 16 ^ (juce::uint64) y)) * 1099511628211ull;
        }
        column.hash = hash;
    }
    return columns;
}

namespace
{
// Columns are joined into rectangles in blocks of this many.
constexpr int blockColumns = 32;

/** The changed columns of a block (or of blocks side by side): from left to right, over rows
    top to bottom; none when right < left. */
struct Run
{
    int left = 0, right = -1, top = 0, bottom = -1;

    bool isEmpty() const noexcept { return right < left; }
    int pixels() const noexcept { return isEmpty() ? 0 : (right - left + 1) * (bottom - top + 1); }
    juce::Rectangle<int> area() const { return { left, top, right - left + 1, bottom - top + 1 }; }
    Run joinedWith (const Run& other) const noexcept
    {
        if (isEmpty() || other.isEmpty())
            return isEmpty() ? other : *this;
        return { std::min (left, other.left), std::max (right, other.right), std::min (top, other.top), std::max (bottom, other.bottom) };
    }
};

bool isHidden (const std::vector<juce::Rectangle<int>>& hidden, int x, int top, int bottom)
{
    for (auto& area : hidden)
        if (area.getX() <= x && x < area.getRight() && area.getY() <= top && bottom < area.getBottom())
            return true;
    return false;
}

std::vector<Run> changedBlocks (const std::vector<ColumnExtents::Column>& before, const std::vector<ColumnExtents::Column>& after,
                                const std::vector<juce::Rectangle<int>>& hidden)
{
    const size_t columns = std::min (before.size(), after.size());
    std::vector<Run> blocks ((columns + blockColumns - 1) / blockColumns);
    for (size_t i = 0; i < columns; ++i)
    {
        const auto& was = before[i];
        const auto& is = after[i];
        if (was.showsTheSameAs (is) || (was.isEmpty() && is.isEmpty()))
            continue;
        const int x = (int) i;
        const int top = was.isEmpty() ? is.top : is.isEmpty() ? was.top : std::min (was.top, is.top);
        const int bottom = std::max (was.bottom, is.bottom);
        if (isHidden (hidden, x, top, bottom))
            continue;
        auto& block = blocks[i / blockColumns];
        block = block.joinedWith ({ x, x, top, bottom });
    }
    return blocks;
}
} // namespace

std::vector<juce::Rectangle<int>> ColumnExtents::changedAreas (const std::vector<Column>& before,
                                                               const std::vector<Column>& after,
                                                               int pixelsPerRectangle,
                                                               const std::vector<juce::Rectangle<int>>& hidden)
{
    jassert (before.size() == after.size());
    const auto blocks = changedBlocks (before, after, hidden);
    const size_t n = blocks.size();
    // The cheapest rectangles (pixels, and the given cost per rectangle) for the first i
    // blocks, and where the last of them starts: changed blocks side by side are one rectangle.
    std::vector<long long> cost (n + 1, 0);
    std::vector<size_t> start (n + 1, 0);
    for (size_t i = 1; i <= n; ++i)
    {
        cost[i] = cost[i - 1];
        start[i] = i;
        if (blocks[i - 1].isEmpty())
            continue;
        cost[i] = std::numeric_limits<long long>::max();
        Run joined;
        for (size_t j = i; j-- > 0;)
        {
            joined = joined.joinedWith (blocks[j]);
            if (blocks[j].isEmpty())
                continue;
            const long long candidate = cost[j] + pixelsPerRectangle + joined.pixels();
            if (candidate < cost[i])
            {
                cost[i] = candidate;
                start[i] = j;
            }
        }
    }
    std::vector<juce::Rectangle<int>> areas;
    for (size_t i = n; i > 0;)
    {
        if (start[i] == i)
        {
            --i;
            continue;
        }
        Run joined;
        for (size_t j = start[i]; j < i; ++j)
            joined = joined.joinedWith (blocks[j]);
        areas.push_back (joined.area());
        i = start[i];
    }
    std::reverse (areas.begin(), areas.end());
    return areas;
}
