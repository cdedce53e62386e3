// The compiler's expression half: parses an expression into a tree of nodes
// by operator level, then emits its code (call arguments last to first).
#include <algorithm>

#include "core/script/builtins.h"
#include "core/script/compiler_internal.h"

namespace tirn::script::compiler {

// ---- the tree ---------------------------------------------------------------

Compiler::Nesting::Nesting(Compiler& comp) : c(comp) {
    // Each parsePrimary entry raises the count and the destructor lowers it, so the count is the
    // parser's current recursion depth.
    if (++c.parseDepth_ > kMaxExpressionDepth) c.fail(kMsgIllegalExpression);
}

int Compiler::makeNode(NodeKind k, ValueType t) {
    Node n;
    n.kind = k;
    n.type = t;
    nodes_.push_back(std::move(n));
    // Nodes are referred to by index rather than by pointer, because later push_back calls may
    // move the vector.
    return int(nodes_.size() - 1);
}

int Compiler::binary(uint8_t op, int a, int b, ValueType t) {
    int n = makeNode(NodeKind::Binary, t);
    nodes_[n].op = op;
    nodes_[n].kids = {a, b};
    // Height is set here so that genExpr's recursion can be bounded before any code is emitted.
    setDepth(n);
    return n;
}

int Compiler::unary(uint8_t op, int a, ValueType t) {
    int n = makeNode(NodeKind::Unary, t);
    nodes_[n].op = op;
    nodes_[n].kids = {a};
    setDepth(n);
    return n;
}

void Compiler::setDepth(int n) {
    int d = 0;
    // A node is one higher than its deepest kid: in a + b * c the leaves are 1, the product 2 and
    // the sum 3.
    for (int k : nodes_[n].kids) d = std::max(d, nodes_[k].depth);
    nodes_[n].depth = d + 1;
    if (nodes_[n].depth > kMaxExpressionDepth) fail(kMsgIllegalExpression);
}

// A text that lives elsewhere (a variable, an element, a constant): whoever
// keeps it needs a copy of its own.
bool Compiler::isCopySource(int n) const {
    const Node& node = nodes_[n];
    // Only string nodes that read a text stored elsewhere count; calls, concatenations and other
    // kinds are not treated as copy sources.
    return node.type == ValueType::String &&
           (node.kind == NodeKind::LoadVar || node.kind == NodeKind::LoadElem ||
            node.kind == NodeKind::Text);
}

void Compiler::sameType(int a, int b) {
    // The types must be the same, with no conversion between integer and text.
    if (nodes_[a].type != nodes_[b].type) fail(kMsgDifferentType);
}

// ---- parsing, one function per operator level ---------------------------------

int Compiler::parseExpression() { return parseLogical(); }

int Compiler::parseLogical() {
    int a = parseRelation();
    for (;;) {
        uint8_t op;
        // AND, OR and XOR share one level and group left to right: a AND b OR c is (a AND b) OR c,
        // and the result is always an integer.
        if (cur().is(Kw::And)) op = OpLand;
        else if (cur().is(Kw::Or)) op = OpLor;
        else if (cur().is(Kw::Xor)) op = OpLxor;
        else return a;
        ++pos_;
        int b = parseRelation();
        sameType(a, b);
        a = binary(op, a, b, ValueType::Integer);
    }
}

int Compiler::parseRelation() {
    struct Rel { const char* text; uint8_t intOp, textOp; };
    static const Rel kRels[] = {
        {"=", OpEq, OpSeq}, {"<>", OpNe, OpSne}, {"<", OpLt, OpSlt},
        {">", OpGt, OpSgt}, {"<=", OpLe, OpSle}, {">=", OpGe, OpSge},
    };
    int a = parseAdditive();
    // At most one comparison is taken, because the function returns after the first match, so in a
    // = b = c the second "=" is left for the caller.
    for (const Rel& r : kRels) {
        if (cur().isOp(r.text)) {
            ++pos_;
            int b = parseAdditive();
            sameType(a, b);
            bool text = nodes_[a].type == ValueType::String;
            // Texts are compared with the text opcodes and integers with the numeric ones; either
            // way the result is an integer.
            return binary(text ? r.textOp : r.intOp, a, b, ValueType::Integer);
        }
    }
    return a;
}

int Compiler::parseAdditive() {
    bool negate = false;
    // A leading sign applies to the whole first multiplicative term: -a * b is -(a * b), while -a
    // + b is (-a) + b.
    if (acceptOp("-")) negate = true;
    else acceptOp("+");
    int a = parseMultiplicative();
    if (negate) a = unary(OpNeg, a, nodes_[a].type);
    for (;;) {
        if (cur().isOp("+")) {
            ++pos_;
            int b = parseMultiplicative();
            sameType(a, b);
            bool text = nodes_[a].type == ValueType::String;
            // "+" concatenates texts with OpCat and adds integers, and the result keeps the left
            // operand's type.
            a = binary(text ? OpCat : OpAdd, a, b, nodes_[a].type);
        } else if (cur().isOp("-") || cur().isOp("|")) {
            uint8_t op = cur().isOp("-") ? OpSub : OpOr;
            // "-" and "|" are for integers only; a text on the left fails here, before the right
            // operand is parsed.
            if (nodes_[a].type != ValueType::Integer) fail(kMsgSyntaxError);
            ++pos_;
            int b = parseMultiplicative();
            sameType(a, b);
            a = binary(op, a, b, ValueType::Integer);
        } else {
            return a;
        }
    }
}

int Compiler::parseMultiplicative() {
    struct MulOp { const char* text; Kw kw; uint8_t op; };
    static const MulOp kOps[] = {
        {"*", Kw::None, OpMul}, {"/", Kw::None, OpDiv}, {"\\", Kw::None, OpDiv},
        {nullptr, Kw::Mod, OpMod}, {"&", Kw::None, OpAnd}, {"^", Kw::None, OpXor},
        {"<<", Kw::None, OpShl}, {">>", Kw::None, OpShr},
    };
    int a = parseUnary();
    for (;;) {
        const MulOp* found = nullptr;
        for (const MulOp& m : kOps)
            if (m.text ? cur().isOp(m.text) : cur().is(m.kw)) { found = &m; break; }
        if (!found) return a;
        ++pos_;
        int b = parseUnary();
        sameType(a, b);
        // These operators, the bitwise ones included, share one level, group left to right and
        // take the left operand's type.
        a = binary(found->op, a, b, nodes_[a].type);
    }
}

int Compiler::parseUnary() {
    // NOT applies to one primary only: NOT a = b parses as (NOT a) = b.
    if (accept(Kw::Not)) {
        int a = parsePrimary();
        return unary(OpNot, a, ValueType::Integer);
    }
    return parsePrimary();
}

int Compiler::parsePrimary() {
    Nesting nest(*this);
    const Token& t = cur();
    if (t.isOp("(")) {
        ++pos_;
        // Parentheses start again at the lowest level, and their depth is counted by the Nesting
        // above.
        int e = parseLogical();
        expectOp(")");
        return e;
    }
    if (t.kind == Tok::Number) {
        ++pos_;
        int n = makeNode(NodeKind::Number, ValueType::Integer);
        nodes_[n].value = t.value;
        return n;
    }
    if (t.kind == Tok::String) {
        ++pos_;
        int n = makeNode(NodeKind::Text, ValueType::String);
        // Each string literal gets its own copy in the data segment, and the node holds that
        // copy's data offset.
        nodes_[n].value = code_.addText(t.text);
        return n;
    }
    // A leading dot names a property: the node holds its index in propertyTable and takes its type
    // from that table.
    if (t.isOp(".")) {
        ++pos_;
        const Token& p = cur();
        if (p.kind != Tok::Ident) fail(kMsgSyntaxError);
        int prop = findProperty(p.text);
        if (prop < 0) fail(kMsgUndefinedSymbol);
        ++pos_;
        int n = makeNode(NodeKind::Property, propertyTable()[prop].type);
        nodes_[n].value = prop;
        return n;
    }
    // A keyword cannot start a primary.
    if (t.kind != Tok::Ident || t.kw != Kw::None) fail(kMsgSyntaxError);
    // Symbols are stored uppercase, so the lookup ignores case; a name that is not a symbol may
    // still be a built-in.
    Symbol* s = lookup(upper(t.text));
    if (!s) {
        if (findBuiltin(t.text)) return parseCall(false);
        fail(kMsgUndefinedSymbol);
    }
    switch (s->kind) {
    // pos_ is still on the name here, because parseCall takes the name itself.
    case SymKind::Procedure: case SymKind::External: return parseCall(false);
    case SymKind::Constant: {
        ++pos_;
        checkSuffix(*s);
        if (s->type == ValueType::Integer) {
            int n = makeNode(NodeKind::Number, ValueType::Integer);
            nodes_[n].value = s->intValue;
            return n;
        }
        // A string constant is copied into the data segment on its first use only, and later uses
        // share that offset.
        if (s->strOffset < 0) s->strOffset = code_.addText(s->strValue);
        int n = makeNode(NodeKind::Text, ValueType::String);
        nodes_[n].value = s->strOffset;
        return n;
    }
    case SymKind::Variable: break;
    }
    ++pos_;
    checkSuffix(*s);
    if (s->isArray()) {
        // An array name without "(" stands for the array's address, an integer.
        if (!cur().isOp("(")) {
            int n = makeNode(NodeKind::ArrayAddress, ValueType::Integer);
            nodes_[n].sym = s;
            return n;
        }
        std::vector<int> idx = parseIndices(*s);
        int n = makeNode(NodeKind::LoadElem, s->type);
        nodes_[n].sym = s;
        nodes_[n].kids = std::move(idx);
        setDepth(n);
        return n;
    }
    // Inside the arguments of a call to a user procedure, a global text variable is refused, and
    // the error is placed on its name.
    if (s->type == ValueType::String && s->global && userArgDepth_ > 0)
        fail(kMsgStaticStringArgument, &t);
    int n = makeNode(NodeKind::LoadVar, s->type);
    nodes_[n].sym = s;
    return n;
}

std::vector<int> Compiler::parseIndices(const Symbol& s) {
    expectOp("(");
    std::vector<int> idx;
    for (;;) {
        int e = parseLogical();
        // Every index must be an integer, and the number of indices must equal the array's
        // dimension count.
        if (nodes_[e].type != ValueType::Integer) fail(kMsgIllegalExpression);
        idx.push_back(e);
        if (acceptOp(")")) break;
        if (!acceptOp(",")) fail(kMsgRightParenExpected);
    }
    if (idx.size() != s.dims.size()) fail(kMsgArgumentCount);
    return idx;
}

std::vector<int> Compiler::parseArguments(bool userCall) {
    std::vector<int> args;
    // A call written without parentheses has no arguments.
    if (!acceptOp("(")) return args;
    // This is a counter, not a flag, so a user call nested inside another's arguments raises it
    // again.
    if (userCall) ++userArgDepth_;
    if (!acceptOp(")")) {
        for (;;) {
            args.push_back(parseLogical());
            if (acceptOp(")")) break;
            if (!acceptOp(",")) fail(kMsgRightParenExpected);
        }
    }
    if (userCall) --userArgDepth_;
    return args;
}

// A call of a user procedure, external function or built-in; the name is current.
int Compiler::parseCall(bool statement) {
    const Token& t = take();
    const Token* nameTok = &t;
    std::string name = upper(t.text);
    Symbol* s = lookup(name);
    if (s && s->kind == SymKind::Procedure) {
        checkSuffix(*s);
        std::vector<int> args = parseArguments(true);
        // A user procedure takes exactly its declared number of arguments, and a count error is
        // placed on the name.
        if (int(args.size()) != s->params) fail(kMsgArgumentCount, nameTok);
        // In the tree, a procedure that returns no value is typed Integer.
        int n = makeNode(NodeKind::CallProc, s->type == ValueType::Void ? ValueType::Integer : s->type);
        nodes_[n].sym = s;
        nodes_[n].kids = std::move(args);
        setDepth(n);
        return n;
    }
    if (s && s->kind == SymKind::External) {
        checkSuffix(*s);
        std::vector<int> args = parseArguments(false);
        int count = int(args.size());
        // An external needs at least its declared arguments, and takes more only when it is
        // declared variadic.
        if (count < s->params || (count > s->params && !s->variadic)) fail(kMsgArgumentCount, nameTok);
        int n = makeNode(NodeKind::CallExternal, s->type == ValueType::Void ? ValueType::Integer : s->type);
        nodes_[n].sym = s;
        nodes_[n].kids = std::move(args);
        setDepth(n);
        return n;
    }
    const BuiltinInfo* b = findBuiltin(t.text);
    if (!b) fail(kMsgUndefinedSymbol, nameTok);
    // An optional "$" after a built-in's name is accepted and has no effect.
    acceptOp("$");
    std::vector<int> args = parseArguments(false);
    // The slot count is the length of the table's args string; with "ii" there are 2 slots, so
    // f(1) passes and f(1, 2, 3) fails.
    int slots = int(std::char_traits<char>::length(b->args));
    if (int(args.size()) > slots) fail(kMsgArgumentCount, nameTok);
    // A built-in without a result can only be called as a statement.
    if (!statement && b->result == ValueType::Void) fail(kMsgNoReturnValue, nameTok);
    int n = makeNode(NodeKind::CallBuiltin, b->result);
    nodes_[n].value = b->number;
    nodes_[n].argSlots = slots;
    nodes_[n].kids = std::move(args);
    setDepth(n);
    return n;
}

// ---- code -------------------------------------------------------------------

// The byte offset of an element, checked against the array's size. Each
// index is checked before it is scaled, so that no product or sum can wrap
// round 32 bits into the array again; the sum is what must stay inside.
void Compiler::genElementOffset(const Symbol& s, const std::vector<int>& idx) {
    // Size counts 4 bytes per element. With dims (3, 5) the size is 60: the first index is checked
    // below 3 and scaled by 20, the second is checked below 15 and scaled by 4, and the sum is
    // checked below 60.
    const uint64_t size = s.byteSize();
    uint64_t stride = size;
    for (size_t k = 0; k < idx.size(); ++k) {
        stride /= uint64_t(s.dims[k]);
        genExpr(idx[k]);
        // optionBase_ starts at 1, so by default the base is subtracted first and the first
        // element lands at offset 0.
        if (optionBase_ != 0) {
            code_.emit(OpPush, optionBase_);
            code_.emit(OpSub);
        }
        // Before scaling, the index is checked against size / stride, the number of strides that
        // fit in the array, so the product stays inside size.
        code_.emit(OpChkx, int32_t(size / stride));
        code_.emit(OpPush, int32_t(stride));
        code_.emit(OpMul);
        // From the second index on, the scaled value is added to the running offset, and the sum
        // is checked against the whole size.
        if (k > 0) {
            code_.emit(OpAdd);
            code_.emit(OpChkx, int32_t(size));
        }
    }
}

// Arguments go on the stack last first, so the first is on top at the call.
void Compiler::genArgumentsReversed(const std::vector<int>& args) {
    for (auto it = args.rbegin(); it != args.rend(); ++it) genExpr(*it);
}

// A value that a variable (or the caller, on RETURN) of type `target` is to
// own: a text that lives elsewhere is copied.
void Compiler::genOwnedValue(int n, ValueType target) {
    genExpr(n);
    // OpSdup is emitted only when a text is wanted and the value reads a text stored elsewhere.
    if (target == ValueType::String && isCopySource(n)) code_.emit(OpSdup);
}

void Compiler::genExpr(int n) {
    // Copy what we need: emitting may not grow nodes_, but keep it simple.
    const Node node = nodes_[n];
    switch (node.kind) {
    case NodeKind::Number: code_.emit(OpPush, node.value); return;
    case NodeKind::Text: code_.emit(OpPushs, node.value); return;
    case NodeKind::LoadVar: code_.access(*node.sym, OpLdg, OpLdl); return;
    case NodeKind::LoadElem:
        // The element's byte offset is left on the stack for the indexed load that follows.
        genElementOffset(*node.sym, node.kids);
        code_.access(*node.sym, OpLdgx, OpLdlx);
        return;
    case NodeKind::ArrayAddress: code_.access(*node.sym, OpAdrg, OpAdrl); return;
    case NodeKind::Property:
        // A property is read by pushing its table index and calling the read-property built-in.
        code_.emit(OpPush, node.value);
        code_.emit(OpBuiltin, kBuiltinReadProperty);
        return;
    case NodeKind::CallProc: {
        genArgumentsReversed(node.kids);
        uint32_t site = code_.emit(OpCall, node.sym->address);
        // A procedure whose address is still -1 has not been compiled yet, so the operand site is
        // recorded to be patched once its address is known.
        if (node.sym->address < 0) node.sym->sites.push_back(site);
        return;
    }
    case NodeKind::CallExternal:
        genArgumentsReversed(node.kids);
        // A text result is flagged in the count so the call can copy it at once.
        code_.emit(OpPush, int32_t(node.kids.size()) |
                               (node.type == ValueType::String ? kExternalReturnsText : 0));
        // The library and entry names are pushed as data offsets, after the count.
        code_.emit(OpPushs, node.sym->libOffset);
        code_.emit(OpPushs, node.sym->entryOffset);
        code_.emit(OpBuiltin, kBuiltinCallExternal);
        return;
    case NodeKind::CallBuiltin:
        // Missing trailing arguments are filled with zeros pushed first, so they sit deepest: 3
        // slots and 1 argument emit two zero pushes, then the argument, which ends on top.
        for (int i = node.argSlots; i > int(node.kids.size()); --i) code_.emit(OpPush, 0);
        genArgumentsReversed(node.kids);
        code_.emit(OpBuiltin, node.value);
        return;
    case NodeKind::Unary:
        genExpr(node.kids[0]);
        code_.emit(node.op);
        return;
    case NodeKind::Binary:
        // The left operand's code comes first and the right's second, so the right operand is on
        // top when the opcode runs.
        genExpr(node.kids[0]);
        genExpr(node.kids[1]);
        code_.emit(node.op);
        return;
    }
}

}  // namespace tirn::script::compiler
