/*
 * Turns an argument list into handler calls in one left-to-right pass over a table that is filled
 * beforehand. Flags and single-value options are wrapped into one handler shape, so the pass deals
 * only with value limits and a handler that answers with an error text. The first non-empty text
 * ends the pass, and the effects of handlers already run stay.
 */
#include "core/options/OptionParser.h"

#include <cassert>
#include <utility>

void COptionParser::Add(Option option) {
    assert(LooksLikeOption(option.name) && !Has(option.name));
    options_.push_back(std::move(option));
}

void COptionParser::AddFlag(const std::string& name, std::function<void()> set) {
    Add({name, 0, 0, [set = std::move(set)](const Values&) {
             set();
             return std::string();
         }});
}

void COptionParser::AddValue(const std::string& name,
                             std::function<std::string(const std::string&)> store) {
    // front() needs a non-empty list; the minimum of 1 makes Parse reject an empty one before this
    // handler runs.
    Add({name, 1, 1,
         [store = std::move(store)](const Values& values) { return store(values.front()); }});
}

void COptionParser::OnOperand(std::function<std::string(const std::string&)> take) {
    takeOperand_ = std::move(take);
}

void COptionParser::StopAt(std::function<bool(const std::string&)> isStopWord) {
    isStopWord_ = std::move(isStopWord);
}

bool COptionParser::Has(const std::string& name) const {
    return Find(name) != nullptr;
}

bool COptionParser::LooksLikeOption(const std::string& arg) {
    return arg.rfind("--", 0) == 0;
}

// The result points into options_, so a later Add may invalidate it.
const COptionParser::Option* COptionParser::Find(const std::string& name) const {
    for (const Option& option : options_) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

bool COptionParser::EndsValues(const std::string& arg) const {
    return LooksLikeOption(arg) || (isStopWord_ && isStopWord_(arg));
}

std::optional<std::size_t> COptionParser::Parse(const Values& args, std::string& error) const {
    std::size_t i = 0;
    while (i < args.size()) {
        const std::string& arg = args[i++];
        // Tested before the table, so a stop word wins over an option of the same name.
        if (isStopWord_ && isStopWord_(arg)) {
            return i - 1;
        }
        const Option* option = Find(arg);
        if (option == nullptr) {
            if (LooksLikeOption(arg)) {
                error = "unknown option " + arg;
            } else if (!takeOperand_) {
                error = "unexpected argument " + arg;
            } else {
                error = takeOperand_(arg);
            }
            if (!error.empty()) {
                return std::nullopt;
            }
            continue;
        }
        Values values;
        // For "--sets a b --x", a maximum of 1 takes a and leaves b as an operand; kAnyNumber
        // takes both and stops at --x.
        while (i < args.size() && !EndsValues(args[i]) &&
               (option->maxValues == kAnyNumber ||
                static_cast<int>(values.size()) < option->maxValues)) {
            values.push_back(args[i++]);
        }
        if (static_cast<int>(values.size()) < option->minValues) {
            error = option->name + " is missing an argument";
            return std::nullopt;
        }
        error = option->store(values);
        if (!error.empty()) {
            return std::nullopt;
        }
    }
    return args.size();
}
